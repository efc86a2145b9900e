#pragma once
// Base of the layout groups: padding, child alignment, the children taking part (active, not
// ignoring layout, in sibling order), and its own sizes for the group above it.
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  void CalculateLayoutInputHorizontal() override;

  RectTransform* rectTransform() const { return GetRectTransform(this); }
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  // Marks this group's layout for the end-of-frame rebuild.
  void SetDirty();
  // The children taking part differ from the last layout (someone was switched on or off).
  bool ChildrenChangedSinceLayout() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChildrenChanged() override { SetDirty(); }
  void OnDestroy() override;

 protected:
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  float GetAlignmentOnAxis(int axis) const;
  // Where the children start along `axis` when they need this much room (padding excluded).
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Anchors the child to the top-left corner and places it along the axis.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  void SetChildAlongAxis(RectTransform* child, int axis, float pos);

 private:
  uint64_t ChildrenSignature() const;
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  uint64_t laidOutSignature_ = 0;
  bool registered_ = false;
};

}  // namespace engine::ui
