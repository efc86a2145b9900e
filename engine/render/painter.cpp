/*
 * Turns 2D shapes into triangles and gathers them into one vertex and index batch for the backend.
 * Quads, nine-slices and filled rectangles end in DrawQuad, lines and outlines in DrawStrip, and
 * filled circles build their own fan. Reserve flushes the batch when the texture changes, and
 * SetClipRect when the clip does, so draws reach the backend in call order. The scratch vectors
 * are members reused between calls, which means one Painter cannot be used from two threads at
 * once.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

bool Finite(Vector2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}
// A quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1), the left side of the
// direction of travel.
Vector2 Perp(Vector2 d) {
  return {-d.y, d.x};
}

// Keeps a sharp turn from throwing a spike: the mitre is at most this many half widths long.
constexpr float kMiterLimit = 4.0f;

}  // namespace

void Painter::BeginFrame(Color clear) {
  // Geometry still waiting from an unfinished frame is dropped, not drawn.
  vertices_.clear();
  indices_.clear();
  clip_.reset();
  backend_.BeginFrame(clear);
}

void Painter::EndFrame() {
  Flush();
  backend_.EndFrame();
}

void Painter::Flush() {
  if (!indices_.empty()) backend_.DrawTriangles(batchTexture_, vertices_, indices_);
  // Both go together, as indices count from the start of the current batch.
  vertices_.clear();
  indices_.clear();
}

Image Painter::ReadPixels() {
  Flush();
  return backend_.ReadPixels();
}

bool Painter::SaveFramePng(const std::string& path) {
  Flush();
  return backend_.SaveFramePng(path);
}

void Painter::SetClipRect(const std::optional<PixelRect>& clip) {
  if (clip == clip_) return;
  // Waiting triangles were asked for under the old clip, so they must be sent before the backend
  // learns the new one. An equal clip returns earlier and leaves the batch whole.
  Flush();
  clip_ = clip;
  backend_.SetClipRect(clip);
}

// Returns the index of the first new vertex, which is 0 after a texture change. The resize may
// move the storage, so take pointers into vertices_ only afterwards, and fill every reserved
// vertex before the next flush.
int Painter::Reserve(TextureId texture, size_t vertexCount) {
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  const int first = static_cast<int>(vertices_.size());
  vertices_.resize(vertices_.size() + vertexCount);
  return first;
}

void Painter::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void Painter::DrawQuad(TextureId texture, const std::array<Vector2, 4>& corners, const UvRect& uv,
                       Color32 color) {
  if (color.a == 0) return;
  for (const Vector2& p : corners) {
    if (!Finite(p)) return;
  }
  const int i = Reserve(texture, 4);
  Vertex* v = &vertices_[static_cast<size_t>(i)];
  // Corners run bottom-left, bottom-right, top-right, top-left. The lower two take v1 because v
  // runs down the picture.
  v[0] = {corners[0], color, {uv.u0, uv.v1}};
  v[1] = {corners[1], color, {uv.u1, uv.v1}};
  v[2] = {corners[2], color, {uv.u1, uv.v0}};
  v[3] = {corners[3], color, {uv.u0, uv.v0}};
  // For i = 8 this gives 8, 9, 10 and 8, 10, 11. MatchAxisQuad expects this pattern, so another
  // order would lose the rectangle shortcut.
  AddTriangle(i, i + 1, i + 2);
  AddTriangle(i, i + 2, i + 3);
}

void Painter::DrawRotatedQuad(TextureId texture, Vector2 position, Vector2 size, float degrees,
                              Vector2 pivot, const UvRect& uv, Color32 color) {
  // The pivot is a fraction of the size and lands on `position`. A 100 x 50 quad with pivot (0.5,
  // 0.5) spans -50 to 50 and -25 to 25 before turning; at 90 degrees its corner (50, -25) moves to
  // (25, 50).
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  const float rad = degrees * Mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  auto place = [&](float x, float y) {
    return Vector2{position.x + x * c - y * s, position.y + x * s + y * c};
  };
  DrawQuad(texture, {place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)}, uv, color);
}

void Painter::DrawNineSlice(TextureId texture, const Rect& dest, Vector2 textureSize,
                            const SliceBorder& border, float borderScale, Color32 color) {
  if (textureSize.x <= 0 || textureSize.y <= 0 || dest.width <= 0 || dest.height <= 0) return;
  float l = std::max(border.left, 0.0f) * borderScale,
        r = std::max(border.right, 0.0f) * borderScale;
  float b = std::max(border.bottom, 0.0f) * borderScale,
        t = std::max(border.top, 0.0f) * borderScale;
  // Too small for its edges: shrink them together so the corners still meet.
  if (l + r > dest.width) {
    // Edges of 30 and 30 in a width of 40 become 20 and 20; the middle column then has no width
    // and is skipped below.
    const float k = dest.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > dest.height) {
    const float k = dest.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {dest.xMin(), dest.xMin() + l, dest.xMax() - r, dest.xMax()};
  const float ys[4] = {dest.yMin(), dest.yMin() + b, dest.yMax() - t, dest.yMax()};
  // Texture cuts use the unscaled border, since borderScale changes only the size on screen: a
  // border of 8 in a 64 wide picture cuts at 0.125 and 0.875.
  const float us[4] = {0, border.left / textureSize.x, 1 - border.right / textureSize.x, 1};
  // v runs down the picture: the bottom edge of the screen rect is v = 1.
  const float vs[4] = {1, 1 - border.bottom / textureSize.y, border.top / textureSize.y, 0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      const UvRect uv{us[col], vs[row + 1], us[col + 1], vs[row]};
      DrawQuad(texture,
               {Vector2{xs[col], ys[row]}, Vector2{xs[col + 1], ys[row]},
                Vector2{xs[col + 1], ys[row + 1]}, Vector2{xs[col], ys[row + 1]}},
               uv, color);
    }
  }
}

void Painter::FillRect(const Rect& rect, Color32 color) {
  DrawQuad(kNoTexture,
           {rect.min(), Vector2{rect.xMax(), rect.yMin()}, rect.max(),
            Vector2{rect.xMin(), rect.yMax()}},
           {}, color);
}

void Painter::DrawRectOutline(const Rect& rect, float thickness, Color32 color) {
  const Vector2 corners[4] = {
      rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
  // The line is centred on the rectangle's edges, so a thickness of 4 reaches 2 pixels outside it.
  DrawPolyline(corners, thickness, color, true);
}

int Painter::CircleSegments(float radius) {
  // About one segment per 4 pixels of rim, enough that the polygon's edge is within a
  // fraction of a pixel of the circle for the sizes the game draws.
  const float rim = 2 * Mathf::PI * std::max(radius, 0.0f);
  // Radius 50 has a rim of about 314 and gets 79 segments; radius 5 would get 8 and is raised to
  // 12.
  return std::clamp(static_cast<int>(std::ceil(rim / 4.0f)), 12, 256);
}

void Painter::FillCircle(Vector2 centre, float radius, Color32 color) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > 0) || !Finite(centre) || color.a == 0) return;
  const int n = CircleSegments(radius);
  const int first = Reserve(kNoTexture, static_cast<size_t>(n) + 1);
  vertices_[static_cast<size_t>(first)] = {centre, color, {}};
  for (int k = 0; k < n; ++k) {
    const float a = 2 * Mathf::PI * k / n;
    vertices_[static_cast<size_t>(first + 1 + k)] = {
        {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, color, {}};
    // The remainder closes the fan: with n = 12 the last triangle joins rim vertex 11 back to rim
    // vertex 0.
    AddTriangle(first, first + 1 + k, first + 1 + (k + 1) % n);
  }
}

void Painter::DrawCircleOutline(Vector2 centre, float radius, float thickness, Color32 color) {
  if (!(radius > 0) || !Finite(centre)) return;
  const int n = CircleSegments(radius);
  std::vector<Vector2>& rim = rimScratch_;
  rim.resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const float a = 2 * Mathf::PI * k / n;
    rim[static_cast<size_t>(k)] = {centre.x + radius * std::cos(a),
                                   centre.y + radius * std::sin(a)};
  }
  DrawPolyline(rim, thickness, color, true);
}

void Painter::DrawLine(Vector2 a, Vector2 b, float width, Color32 color) {
  const Vector2 points[2] = {a, b};
  DrawPolyline(points, width, color, false);
}

void Painter::DrawPolyline(std::span<const Vector2> points, float width, Color32 color,
                           bool closed) {
  // This must be a different vector from stripScratch_, which DrawStrip clears while it still
  // reads its input.
  polylineScratch_.clear();
  for (const Vector2& p : points) polylineScratch_.push_back({p, width, color});
  DrawStrip(polylineScratch_, closed);
}

void Painter::DrawStrip(std::span<const StripPoint> input, bool closed) {
  // Drop points that would make a zero-length or undefined segment.
  std::vector<StripPoint>& pts = stripScratch_;
  pts.clear();
  for (const StripPoint& p : input) {
    if (!Finite(p.position) || !std::isfinite(p.width)) continue;
    // Measured from the last point kept, so a run of tiny steps collapses until one is 0.0001
    // pixels away. Without this, direction would have no length to normalise.
    if (!pts.empty() && (p.position - pts.back().position).sqrMagnitude() < 1e-8f) continue;
    pts.push_back(p);
  }
  // A closed outline may repeat its first point at the end; the joining segment would then have
  // zero length.
  if (closed && pts.size() > 2 &&
      (pts.front().position - pts.back().position).sqrMagnitude() < 1e-8f) {
    pts.pop_back();
  }
  const size_t n = pts.size();
  if (n < 2) return;
  closed = closed && n > 2;

  auto direction = [&](size_t from, size_t to) {
    return (pts[to].position - pts[from].position).normalized();
  };
  // A closed line repeats its first point as an extra row, so the segment loop needs no wrap: 4
  // points give 5 rows, 10 vertices and 4 segments.
  const size_t rows = closed ? n + 1 : n;
  const int first = Reserve(kNoTexture, rows * 2);
  for (size_t row = 0; row < rows; ++row) {
    const size_t i = row % n;
    Vector2 normal;
    float scale = 1;
    const bool hasPrev = closed || i > 0;
    const bool hasNext = closed || i + 1 < n;
    if (hasPrev && hasNext) {
      const Vector2 n0 = Perp(direction((i + n - 1) % n, i));
      const Vector2 n1 = Perp(direction(i, (i + 1) % n));
      const Vector2 sum = n0 + n1;
      if (sum.sqrMagnitude() < 1e-6f) {
        normal = n1;  // the line turns straight back
      } else {
        normal = sum.normalized();
        // Lengthens the offset so the edges keep their distance through the turn. At a right angle
        // the dot is 0.707 and the scale 1.414, so a width of 10 is offset by 7.07 instead of 5.
        // Dots below 0.25 are held at scale 4.
        scale = 1.0f / std::max(Vector2::Dot(normal, n1), 1.0f / kMiterLimit);
      }
    } else {
      // An open end has one neighbour, so it is cut square across its only segment.
      normal = hasNext ? Perp(direction(i, i + 1)) : Perp(direction(i - 1, i));
    }
    const float half = std::max(pts[i].width, 0.0f) * 0.5f * scale;
    const Vector2 offset = normal * half;
    Vertex* v = &vertices_[static_cast<size_t>(first) + row * 2];
    v[0] = {pts[i].position + offset, pts[i].color, {}};
    v[1] = {pts[i].position - offset, pts[i].color, {}};
  }
  for (size_t seg = 0; seg + 1 < rows; ++seg) {
    const int a = first + static_cast<int>(seg * 2);
    // The two triangles share the edge from a + 1 to a + 2, and each segment reuses the row its
    // predecessor ended on, so joints have no gap.
    AddTriangle(a, a + 1, a + 2);
    AddTriangle(a + 1, a + 3, a + 2);
  }
}

}  // namespace engine
