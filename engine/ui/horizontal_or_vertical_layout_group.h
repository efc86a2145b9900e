/*
 * Shares one layout algorithm between rows and columns, with a flag set at construction choosing
 * the direction. In each subclass the horizontal calculation gathers the children, and the
 * vertical one reuses that list, so the horizontal one must come first.
 */
#pragma once
// Children in one row (horizontal) or one column (vertical), with spacing, alignment and
// optional control and expansion of the children's sizes.
#include "engine/ui/layout_group.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float v) { SetProperty(spacing_, v); }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildForceExpandWidth(bool v) { SetProperty(forceExpand_[0], v); }
  void SetChildForceExpandHeight(bool v) { SetProperty(forceExpand_[1], v); }
  void SetChildControlWidth(bool v) { SetProperty(control_[0], v); }
  void SetChildControlHeight(bool v) { SetProperty(control_[1], v); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  // Stores the totals for the axis (0 is width, 1 is height) that SetChildrenAlongAxis reads to
  // share out space.
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 private:
  void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                     float& flexible) const;
  // Never changes after construction; combined with the axis it tells whether sizes add up or the
  // largest counts.
  bool vertical_;
  float spacing_ = 0;
  // Indexed by axis, width first. By default the group both sets its children's sizes and spreads
  // spare room over them.
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  // Defined apart from its vertical twin because it also has the base class collect the children
  // before measuring.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

// Differs from the horizontal group only in the flag passed to the base.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

}  // namespace engine::ui
