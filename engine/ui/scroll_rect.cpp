/*
 * Moves a content rectangle inside a view and keeps scroll bars and listeners in step. The drag
 * handlers place the content, while LateUpdate runs inertia and the return to the edges, then
 * reports what changed since the last report. Both measure with UpdateBounds, in the view's local
 * space, and ask CalculateOffset what shift would make the content cover the view again. Velocity
 * links the two: LateUpdate measures it during a drag and spends it after the release.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// The result grows ever more slowly and stays below viewSize, so content can't be pulled away
// entirely. Being 100 past the edge of a 200 view gives (1 - 1/1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
         Mathf::Sign(overStretching);
}

// Critically damped spring toward `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // A step that would pass the target ends on it, with the velocity zeroed, so the spring never
  // swings to the other side.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  return viewport ? viewport.get() : GetRectTransform(this);
}

void ScrollRect::UpdateBounds(Bounds& view, Bounds& cb) const {
  RectTransform* vr = viewRect();
  const Rect r = vr ? vr->rect() : Rect{};
  view = {r.min(), r.max()};
  RectTransform* c = content.get();
  if (!c || !vr) {
    // Equal bounds make every offset and hidden length zero, so callers need no special case.
    cb = view;
    return;
  }
  Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  // Going through world space takes in the content's own scale and rotation; the result is the box
  // around the four corners.
  for (const Vector3& w : c->GetWorldCorners()) {
    const Vector3 l = vr->InverseTransformPoint(w);
    mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
    mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
  }
  // Content smaller than the view counts as view-sized around its pivot, so it rests in place.
  Vector2 size = mx - mn;
  Vector2 centre = (mn + mx) * 0.5f;
  const Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    const float excess = At(view.size(), a) - At(size, a);
    if (excess > 0) {
      // With pivot 0, content 0..40 in a view of 100 has its centre moved from 20 to 50, giving
      // 0..100: the added length lies on the side away from the pivot.
      At(centre, a) -= excess * (At(pivot, a) - 0.5f);
      At(size, a) = At(view.size(), a);
    }
  }
  cb = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the shift that closes a gap at an edge once the content has moved by delta. For view
// 0..100 and content 10..210 the x offset is -10. UpdateBounds makes content at least view-sized,
// so an axis can't have gaps at both ends.
Vector2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = cb.min + delta, mx = cb.max + delta;
  if (horizontal) {
    const float maxOffset = view.max.x - mx.x, minOffset = view.min.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    const float maxOffset = view.max.y - mx.y, minOffset = view.min.y - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view, cb;
  UpdateBounds(view, cb);
  const float hidden = At(cb.size(), axis) - At(view.size(), axis);
  // With nothing hidden there is no length to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 0.0001f) return At(view.min, axis) > At(cb.min, axis) ? 1.0f : 0.0f;
  // View 0..100 over content -50..250 hides 200, of which 50 lies before the view, giving 0.25.
  return (At(view.min, axis) - At(cb.min, axis)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
  return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedOnAxis(p.x, 0);
  SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c || std::isnan(value)) return;
  Bounds view, cb;
  UpdateBounds(view, cb);
  const float hidden = At(cb.size(), axis) - At(view.size(), axis);
  // The inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's low edge 50 before
  // the view's. The anchored position then moves by the difference between wanted and present
  // edge.
  const float contentMin = At(view.min, axis) - value * hidden;
  Vector2 pos = c->anchoredPosition();
  const float target = At(pos, axis) + contentMin - At(cb.min, axis);
  if (std::fabs(At(pos, axis) - target) > 0.01f) {
    At(pos, axis) = target;
    // Set directly, because SetContentAnchoredPosition would discard movement along an axis that
    // is switched off. Clearing the velocity stops inertia from carrying the content away from the
    // requested place.
    c->SetAnchoredPosition(pos);
    At(velocity_, axis) = 0;
  }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p != now) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // From the press, so the content stays under the finger (the drag threshold is not lost).
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition,
                                                                e.pressEventCamera.get(), local))
    return;
  pointerStartLocal_ = local;
  // OnDrag works from these two starting values instead of adding up steps, so bringing the
  // pointer back to the press brings the content back too.
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                e.pressEventCamera.get(), local))
    return;
  Bounds view, cb;
  UpdateBounds(view, cb);
  Vector2 position = contentStart_ + (local - pointerStartLocal_);
  // The bounds describe the content where it is now, so the delta is the wanted position less the
  // present one.
  const Vector2 offset = CalculateOffset(view, cb, position - content->anchoredPosition());
  position += offset;
  // The position is now on the edge; elastic movement gives back part of the excess. An offset of
  // -100 in a 200 view leaves the content about 43 past the edge.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view, cb;
  UpdateBounds(view, cb);
  const float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(view, cb, {});
  if (!horizontal) velocity_.x = 0;
  if (!vertical) velocity_.y = 0;
  // During a drag OnDrag alone moves the content, so the spring and inertia wait for the release.
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && At(offset, a) != 0) {
        float speed = At(velocity_, a);
        At(position, a) =
            SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, elasticity, dt);
        // Speeds under one unit per second are dropped, which ends the long tail of the movement.
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, a) = speed;
      } else if (inertia) {
        // The power makes slowing independent of frame rate: two steps of half a second each keep
        // about 0.367, together the same 0.135 as one step of a second.
        At(velocity_, a) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
        At(position, a) += At(velocity_, a) * dt;
      } else {
        At(velocity_, a) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The bounds predate this frame's movement, so the step is passed as delta and corrected
      // before it is applied.
      offset = CalculateOffset(view, cb, position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
    // The comparison and scroll bars below need the bounds after the move.
    UpdateBounds(view, cb);
  }
  if (dragging_ && inertia && dt > 0) {
    // prevPosition_ is replaced only further down, so here it still holds the last reported
    // position. Blending smooths uneven input: at 0.02 seconds a frame, a measured 500 raises a
    // velocity of 0 to 100.
    const Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
  }
  if (!hasPrev_ || !(view == prevView_) || !(cb == prevContent_) ||
      c->anchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset, view, cb);
    onValueChanged.Invoke(normalizedPosition());
    // These are the bounds from before the listeners ran. If a listener moves the content, the
    // next frame finds a difference and reports again.
    prevView_ = view;
    prevContent_ = cb;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
  }
}

void ScrollRect::UpdateScrollbars(Vector2 offset, const Bounds& view, const Bounds& cb) {
  auto update = [&](Scrollbar* bar, int axis) {
    if (!bar) return;
    const float contentSize = At(cb.size(), axis);
    // The handle shrinks while content is pulled past an edge: view 100, content 400 and offset 20
    // give 0.2 instead of 0.25.
    bar->SetSize(
        contentSize > 0
            ? Mathf::Clamp01((At(view.size(), axis) - std::fabs(At(offset, axis))) / contentSize)
            : 1);
    // Notifying would call back into SetNormalizedOnAxis, which would snap stretched content to
    // the edge and clear its velocity.
    bar->SetValueWithoutNotify(NormalizedOnAxis(axis));
  };
  update(hBar_.get(), 0);
  update(vBar_.get(), 1);
}

void ScrollRect::Link(Ref<Scrollbar>& slot, SubscriptionId& sub, Scrollbar* bar, int axis) {
  if (Scrollbar* old = slot.get()) old->onValueChanged.RemoveListener(sub);
  sub = 0;
  slot = bar;
  if (bar) {
    sub = bar->onValueChanged.AddListener([this, axis](float v) { SetNormalizedOnAxis(v, axis); },
                                          lifeFlag());
  }
  // Makes the next LateUpdate report even if nothing moved, which fills in the new bar's size and
  // value.
  hasPrev_ = false;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  Link(hBar_, hSub_, bar, 0);
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  Link(vBar_, vSub_, bar, 1);
}

void ScrollRect::OnEnable() {
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  // A drag cut off here can't resume on enabling; OnDrag ignores events until another OnBeginDrag.
  dragging_ = false;
  velocity_ = {};
}

}  // namespace engine::ui
