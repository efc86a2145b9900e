/*
 * LateUpdate records where the object has been and drops expired points; Draw turns the remaining
 * ones into a strip in screen space. Points are added at the back as game time advances, so the
 * oldest is at the front and expiry only has to look there.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  points_.clear();
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
  if (!emitting) return;
  // Spacing is compared squared, which avoids a square root. At most one point is added per call,
  // however far the object moved.
  const Vector3 here = transform()->position();
  if (points_.empty() ||
      (here - points_.back().position).sqrMagnitude() >= minVertexDistance * minVertexDistance) {
    points_.push_back({here, now});
  }
}

Rect TrailRenderer::bounds() const {
  if (points_.empty()) return {};
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (const Point& p : points_) {
    mn = {std::min(mn.x, p.position.x), std::min(mn.y, p.position.y)};
    mx = {std::max(mx.x, p.position.x), std::max(mx.y, p.position.y)};
  }
  return Rect::MinMax(mn, mx);
}

void TrailRenderer::Draw(RenderContext& context) {
  // The newest end follows the object even between recorded points.
  const size_t n = points_.size() + (emitting ? 1 : 0);
  // A ribbon needs two ends, and a time of 0 would divide by zero below.
  if (n < 2 || !(time > 0)) return;
  const float now = Time::time();
  // The strip is a member so that its memory is reused between draws.
  strip_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const bool head = i == points_.size();
    const Vector3 world = head ? transform()->position() : points_[i].position;
    // 0 at the head (start), 1 where points expire (end).
    const float age = head ? 0 : Mathf::Clamp01((now - points_[i].born) / time);
    const Vector3 p = context.worldToScreen.MultiplyPoint(world);
    strip_[i].position = {p.x, p.y};
    // Halfway through its life, a point between widths 0.1 and 0 is 0.05 units wide, or 5 pixels
    // at 100 pixels per unit.
    strip_[i].width =
        Mathf::LerpUnclamped(startWidth, endWidth, age) * widthMultiplier * context.pixelsPerUnit;
    strip_[i].color = Tinted(Color::Lerp(startColor, endColor, age));
  }
  context.painter.DrawStrip(strip_, false);
}

}  // namespace engine
