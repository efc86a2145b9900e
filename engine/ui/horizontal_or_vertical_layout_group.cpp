/*
 * Sums up the children's sizes for each axis and then hands out the group's real size among them.
 * Along the row or column sizes add up, while across it the largest child decides. Placing reads
 * the totals stored by the calculation, so that must have run first for the same axis.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
  // A child whose size is not controlled counts with its present size as both minimum and
  // preferred, so it neither shrinks nor grows by itself.
  if (!control_[axis]) {
    const Rect r = child->rect();
    min = preferred = axis == 0 ? r.width : r.height;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion gives each child a share of at least 1, even an uncontrolled one, whose slot
  // then grows around it.
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True for the width of a column and the height of a row, the directions in which children do
  // not follow one another.
  const bool alongOtherAxis = vertical_ ^ (axis == 1);
  const auto& kids = rectChildren();
  for (RectTransform* child : kids) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after each child, one more than there are between them. With no children
  // nothing was added, so nothing is taken off.
  if (!alongOtherAxis && !kids.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const Rect r = rectTransform()->rect();
  const float size = axis == 0 ? r.width : r.height;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = vertical_ ^ (axis == 1);
  const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
  auto childSize = [axis](RectTransform* c) {
    const Vector2 sd = c->sizeDelta();
    return axis == 0 ? sd.x : sd.y;
  };
  if (alongOtherAxis) {
    const float innerSize = size - combinedPadding;
    for (RectTransform* child : rectChildren()) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, min, preferred, flexible);
      // With 200 inside, minimum 50 and preferred 120, a rigid child gets 120 and a flexible one
      // 200. A minimum above the inner size wins and overflows.
      const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and is aligned within its slot: a child of 100 in a slot of 200
        // at alignment 0.5 moves by 50.
        SetChildAlongAxis(child, axis, start + (required - childSize(child)) * alignment);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding().left : padding().top;
  float flexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      // Nothing can take up the surplus, so the whole run is aligned. Padding is removed because
      // GetStartOffset adds it again.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    } else if (GetTotalFlexibleSize(axis) > 0) {
      // A surplus of 60 over a flexible total of 3 gives 20 per unit, so shares of 1 and 2 grow by
      // 20 and 40.
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0;
  // Equal totals would divide by zero. Otherwise a size of 200 between a minimum of 100 and a
  // preferred 300 gives 0.5, and each child gets halfway between its own two sizes.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  }
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    float s = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, s);
    } else {
      SetChildAlongAxis(child, axis, pos + (s - childSize(child)) * alignment);
    }
    pos += s + spacing_;
  }
}

}  // namespace engine::ui
