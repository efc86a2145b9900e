/*
 * Turns drags along a track into a value from 0 to 1, and shows value and size through the
 * handle's anchors. Value changes go through Set, which clamps, redraws and then notifies if
 * asked. OnBeginDrag must run before OnDrag, since it records where the handle was grabbed for
 * DragTo.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {

int Scrollbar::axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Scrollbar::value() const {
  if (numberOfSteps > 1) {
    // Steps apply on reading, while value_ keeps the unrounded position. With 5 steps, 0.6 becomes
    // round(2.4) / 4 = 0.5.
    return std::round(value_ * (numberOfSteps - 1)) / (numberOfSteps - 1);
  }
  return value_;
}

void Scrollbar::Set(float v, bool notify) {
  const float c = std::isnan(v) ? 0 : Mathf::Clamp01(v);
  // Stepped values are compared, so a drag within one step moves value_ without telling listeners.
  const float before = value();
  value_ = c;
  UpdateVisuals();
  if (notify && value() != before) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float s) {
  size_ = std::isnan(s) ? 0 : Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int a = axis();
  // The handle travels only the part of the track it doesn't cover: value 0.5 with size 0.2 spans
  // 0.4..0.6. Reversed, value 0 spans 0.8..1.
  float start = value() * (1 - size_);
  if (reversed()) start = 1 - value() * (1 - size_) - size_;
  Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
  (a == 0 ? amin.x : amin.y) = start;
  (a == 0 ? amax.x : amax.y) = start + size_;
  handle->SetAnchors(amin, amax);
}

void Scrollbar::DragTo(const PointerEventData& e) {
  RectTransform* handle = handleRect.get();
  RectTransform* track = handle ? handle->parentRect() : GetRectTransform(this);
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position,
                                                                e.pressEventCamera.get(), local))
    return;
  const Rect r = track->rect();
  const int a = axis();
  const float trackSize = (a == 0 ? r.width : r.height);
  const float free = trackSize * (1 - size_);
  // A handle that fills the track has nowhere to go, and the division below would be by zero.
  if (free <= 0) return;
  // The handle's lower edge follows the pointer, keeping where it was grabbed.
  const float handleLow = (a == 0 ? local.x - r.x - grabOffset_.x : local.y - r.y - grabOffset_.y) -
                          trackSize * size_ / 2;
  // On a track of 100 with size 0.2, a pointer at 50 holding the handle's centre gives a lower
  // edge of 40; 40 of 80 free is 0.5.
  float v = Mathf::Clamp01(handleLow / free);
  if (reversed()) v = 1 - v;
  SetValue(v);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable()) return;
  // A press outside the handle keeps this zero, so the handle centres on the pointer once dragged.
  grabOffset_ = {};
  RectTransform* handle = handleRect.get();
  Vector2 local;
  if (handle &&
      RectTransformUtility::RectangleContainsScreenPoint(handle, e.pressPosition,
                                                         e.pressEventCamera.get()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pressPosition,
                                                               e.pressEventCamera.get(), local)) {
    grabOffset_ = local - handle->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable()) return;
  DragTo(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
  // The handle follows even the smallest movement.
  e.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine::ui
