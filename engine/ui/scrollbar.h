#pragma once
// A bar whose handle shows a position 0..1 and the visible share (size) of a scrolled area.
// Dragging the handle, or setting the value, tells its listeners (a scroll view follows it).
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  int numberOfSteps = 0;  // 0 or 1: continuous

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void DragTo(const PointerEventData& e);
  int axis() const;
  bool reversed() const;
  float value_ = 0;
  float size_ = 0.2f;
  Vector2 grabOffset_{};
};

}  // namespace engine::ui
