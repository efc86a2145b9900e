/*
 * Keeps a value within its range and shows it as a fraction through the anchors of the fill and
 * handle. A press or drag goes the other way, from pointer to fraction to value. Changes pass
 * through Set, which redraws and then notifies if asked; only OnEnable corrects the value
 * silently.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {

int Slider::axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
  if (std::isnan(v)) v = min_;
  // Ordering the ends lets min be greater than max, and NaN has already become min_.
  float c = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (whole_) c = std::round(c);
  return c;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its fraction has changed: 5 in 0..10 sits at
  // 0.5, but in 4..10 at about 0.17. Hence the redraw here.
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // A range without length has no fraction to compute, so the slider shows its start.
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(Mathf::Lerp(min_, max_, t));
}

void Slider::Set(float v, bool notify) {
  const float c = ClampValue(v);
  // Dragging on beyond an end gives the same clamped value, so listeners hear of it once.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const int a = axis();
  // A fraction of 0.25 fills 0..0.25 with the handle at 0.25; reversed, it fills 0.75..1 with the
  // handle at 0.75.
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
    if (reversed()) {
      (a == 0 ? amin.x : amin.y) = 1 - t;
      (a == 0 ? amax.x : amax.y) = 1;
    } else {
      (a == 0 ? amin.x : amin.y) = 0;
      (a == 0 ? amax.x : amax.y) = t;
    }
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
    const float p = reversed() ? 1 - t : t;
    (a == 0 ? amin.x : amin.y) = p;
    (a == 0 ? amax.x : amax.y) = p;
    handle->SetAnchors(amin, amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The track is the parent of the fill (or of the handle).
  RectTransform* track = nullptr;
  if (RectTransform* f = fillRect.get()) track = f->parentRect();
  if (!track) {
    if (RectTransform* h = handleRect.get()) track = h->parentRect();
  }
  if (!track) track = GetRectTransform(this);
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position,
                                                                e.pressEventCamera.get(), local))
    return;
  const Rect r = track->rect();
  const int a = axis();
  const float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  // Local coordinates start at the pivot, so the low edge is subtracted first. A 200 wide track
  // with a central pivot has r.x = -100, and local 50 gives 150 / 200 = 0.75.
  float t = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
  if (reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base sets the pressed tint first; the value then jumps to the pointer without waiting for
  // a drag.
  Selectable::OnPointerDown(e);
  if (!IsActive() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, so enabling never notifies listeners.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

}  // namespace engine::ui
