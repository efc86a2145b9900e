#include "engine/render/axis_quad.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<AxisQuad> MatchAxisQuad(std::span<const Vertex> vertices,
                                      std::span<const int> indices, size_t first) {
  if (first + 6 > indices.size()) return std::nullopt;
  const int a = indices[first];
  const int pattern[6] = {a, a + 1, a + 2, a, a + 2, a + 3};
  for (int k = 0; k < 6; ++k) {
    if (indices[first + static_cast<size_t>(k)] != pattern[k]) return std::nullopt;
  }
  if (a < 0 || static_cast<size_t>(a) + 4 > vertices.size()) return std::nullopt;
  const Vertex* v = &vertices[static_cast<size_t>(a)];
  // Corners 0-1 and 3-2 share a row, 0-3 and 1-2 a column; texture coordinates follow the
  // same edges, so the picture is not sheared or turned.
  if (v[0].position.y != v[1].position.y || v[3].position.y != v[2].position.y ||
      v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x) {
    return std::nullopt;
  }
  if (v[0].uv.y != v[1].uv.y || v[3].uv.y != v[2].uv.y || v[0].uv.x != v[3].uv.x ||
      v[1].uv.x != v[2].uv.x) {
    return std::nullopt;
  }
  for (int k = 1; k < 4; ++k) {
    if (!(v[k].color == v[0].color)) return std::nullopt;
  }
  AxisQuad q;
  q.color = v[0].color;
  q.left = v[0].position.x, q.uLeft = v[0].uv.x;
  q.right = v[1].position.x, q.uRight = v[1].uv.x;
  if (q.right < q.left) {
    std::swap(q.left, q.right);
    std::swap(q.uLeft, q.uRight);
  }
  q.bottom = v[0].position.y, q.vBottom = v[0].uv.y;
  q.top = v[3].position.y, q.vTop = v[3].uv.y;
  if (q.top < q.bottom) {
    std::swap(q.bottom, q.top);
    std::swap(q.vBottom, q.vTop);
  }
  if (!(q.right > q.left) || !(q.top > q.bottom)) return std::nullopt;
  return q;
}

PixelSpan CoveredPixels(float from, float to) {
  // Pixel i is covered when its centre i + 0.5 lies in [from, to).
  const int begin = static_cast<int>(std::ceil(from - 0.5f));
  const int end = static_cast<int>(std::ceil(to - 0.5f));
  return {begin, end > begin ? end : begin};
}

namespace {
// A texture coordinate times the picture's size, when it lands on a texel edge.
std::optional<int> WholeTexel(float uv, int size) {
  const float t = uv * static_cast<float>(size);
  const float r = std::round(t);
  if (!(std::abs(t - r) <= 1e-3f) || r < 0 || r > static_cast<float>(size)) return std::nullopt;
  return static_cast<int>(r);
}
}  // namespace

std::optional<QuadCopy> PlanQuadCopy(const AxisQuad& quad, int textureWidth, int textureHeight,
                                     int surfaceHeight) {
  // The same pixels the two triangles would fill: those whose centres lie inside.
  const PixelSpan xs = CoveredPixels(quad.left, quad.right);
  const PixelSpan ys = CoveredPixels(quad.bottom, quad.top);
  QuadCopy plan;
  plan.dstX = xs.begin;
  plan.dstY = surfaceHeight - ys.end;
  plan.dstWidth = xs.end - xs.begin;
  plan.dstHeight = ys.end - ys.begin;
  if (textureWidth <= 0 || textureHeight <= 0) return plan;
  const auto u0 = WholeTexel(std::min(quad.uLeft, quad.uRight), textureWidth);
  const auto u1 = WholeTexel(std::max(quad.uLeft, quad.uRight), textureWidth);
  const auto v0 = WholeTexel(std::min(quad.vTop, quad.vBottom), textureHeight);
  const auto v1 = WholeTexel(std::max(quad.vTop, quad.vBottom), textureHeight);
  if (!u0 || !u1 || !v0 || !v1 || *u1 <= *u0 || *v1 <= *v0) return std::nullopt;
  plan.srcX = *u0;
  plan.srcY = *v0;
  plan.srcWidth = *u1 - *u0;
  plan.srcHeight = *v1 - *v0;
  plan.flipX = quad.uLeft > quad.uRight;
  plan.flipY = quad.vTop > quad.vBottom;
  return plan;
}

}  // namespace engine
