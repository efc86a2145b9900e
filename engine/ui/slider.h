#pragma once
// A value between min and max, shown by a fill rectangle and a handle and set by dragging
// along the slider. Values outside the range are clamped; whole numbers round.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const;
  bool reversed() const;
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace engine::ui
