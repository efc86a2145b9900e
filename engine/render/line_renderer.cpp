/*
 * Holds a list of points and draws them as one strip whose width and colour run from start to end.
 * Draw skips lines outside the camera's view, then converts each point to screen pixels and hands
 * the strip to the painter. Points are local to the object unless useWorldSpace is set, and both
 * bounds and Draw honour that.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line. Growing keeps the existing points and adds default ones;
  // shrinking drops points from the end.
  positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer: point " + std::to_string(index) + " of " +
               std::to_string(positionCount()) + " asked for");
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer: point " + std::to_string(index) + " of " +
               std::to_string(positionCount()) + " cannot be set");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::ToWorld(Vector3 p) const {
  return useWorldSpace ? p : transform()->TransformPoint(p);
}

Rect LineRenderer::bounds() const {
  if (positions_.empty()) return {};
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (const Vector3& p : positions_) {
    const Vector3 w = ToWorld(p);
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  // Half the widest end, as the strip extends to both sides of its points: widths 0.2 and 0.4 with
  // multiplier 2 pad by 0.4.
  const float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  return Rect::MinMax(mn - Vector2{pad, pad}, mx + Vector2{pad, pad});
}

void LineRenderer::Draw(RenderContext& context) {
  const size_t n = positions_.size();
  // Besides having nothing to draw, a single point would make n - 1 zero in the division below.
  if (n < 2) return;
  if (!bounds().Overlaps(context.camera.visibleWorldRect())) return;
  const Matrix4x4 m = useWorldSpace ? context.worldToScreen
                                    : context.worldToScreen * transform()->localToWorldMatrix();
  strip_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Progress goes by index, not by distance: of five points the third gets t = 0.5 however
    // unevenly they are spaced.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const Vector3 p = m.MultiplyPoint(positions_[i]);
    strip_[i].position = {p.x, p.y};
    strip_[i].width =
        Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier * context.pixelsPerUnit;
    strip_[i].color = Tinted(Color::Lerp(startColor, endColor, t));
  }
  context.painter.DrawStrip(strip_, loop);
}

}  // namespace engine
