#pragma once
// A scroll view: content moved inside a viewport by dragging (each axis switchable), with
// elastic or clamped edges, inertia, linked scroll bars and a normalised position. An axis that
// is off is neither dragged nor held inside the edges, so code can set or tween the content
// freely along it; a linked scroll bar still moves the content along it.
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the object's own rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  UiEvent<Vector2> onValueChanged;

  Scrollbar* horizontalScrollbar() const { return hBar_.get(); }
  Scrollbar* verticalScrollbar() const { return vBar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }

  // 0 at the left (bottom) end, 1 at the right (top) end of the content.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  bool dragging() const { return dragging_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* viewRect() const;
  void UpdateBounds(Bounds& view, Bounds& contentBounds) const;
  Vector2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vector2 delta) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);
  void SetContentAnchoredPosition(Vector2 p);
  void UpdateScrollbars(Vector2 offset, const Bounds& view, const Bounds& contentBounds);
  void Link(Ref<Scrollbar>& slot, SubscriptionId& sub, Scrollbar* bar, int axis);

  Ref<Scrollbar> hBar_, vBar_;
  SubscriptionId hSub_ = 0, vSub_ = 0;
  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 pointerStartLocal_{};
  Vector2 contentStart_{};
  Vector2 prevPosition_{};
  Bounds prevView_{}, prevContent_{};
  bool hasPrev_ = false;
};

}  // namespace engine::ui
