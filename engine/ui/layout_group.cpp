/*
 * Gives the concrete groups their shared base: collecting the children, storing totals per axis,
 * turning alignment into offsets and asking for rebuilds. A hash of the children is kept at each
 * collection, so a later comparison shows whether the set has changed since.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/world.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

void LayoutGroup::SetPadding(RectOffset p) {
  SetProperty(padding_, p);
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
  SetProperty(childAlignment_, a);
}

// Hashes the ids of the active children in order, with each one's ignore flag, so adding,
// removing, reordering, toggling or ignoring a child changes the result, barring a hash collision.
uint64_t LayoutGroup::ChildrenSignature() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  const GameObject* go = gameObject();
  if (!go) return h;
  for (const auto& child : go->children()) {
    if (!child->activeSelf()) continue;
    mix(static_cast<uint64_t>(child->GetInstanceID()));
    mix(LayoutUtility::IgnoresLayout(child.get()) ? 7 : 3);
  }
  return h;
}

bool LayoutGroup::ChildrenChangedSinceLayout() const {
  return isActiveAndEnabled() && ChildrenSignature() != laidOutSignature_;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The children are gathered once per rebuild, at its first (horizontal) pass.
  rectChildren_.clear();
  for (const auto& child : gameObject()->children()) {
    if (!child->activeInHierarchy()) continue;
    RectTransform* rt = GetRectTransform(child.get());
    if (!rt || LayoutUtility::IgnoresLayout(child.get())) continue;
    rectChildren_.push_back(rt);
  }
  // Taken together with the list, so that the comparison in ChildrenChangedSinceLayout refers to
  // the children laid out.
  laidOutSignature_ = ChildrenSignature();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  // Reads the anchor as a 3 by 3 table, row by row: value 5 gives 2 * 0.5 = 1 across and 1 * 0.5 =
  // 0.5 down.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  const Rect r = rectTransform()->rect();
  const float available = axis == 0 ? r.width : r.height;
  const float surplus = available - required;
  // With 400 available, 300 required and left padding 10, centring starts at 10 + 50 = 60. A
  // negative surplus moves the start back, so overflow is spread by the same alignment.
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  const Vector2 sd = child->sizeDelta();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? sd.x : sd.y);
}

void LayoutGroup::SetDirty() {
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
  // Registration outlasts disabling and ends in OnDestroy, so the flag stops a second one when the
  // group is enabled again.
  if (!registered_) {
    World::Current().GetSystem<LayoutSystem>().Register(this);
    registered_ = true;
  }
  SetDirty();
}

void LayoutGroup::OnDisable() {
  // The group above may depend on our sizes.
  if (RectTransform* rt = rectTransform(); rt && rt->alive()) {
    LayoutRebuilder::MarkLayoutForRebuild(rt);
  }
}

void LayoutGroup::OnDestroy() {
  if (registered_) {
    // The world or its layout system may be absent at this point; then only the flag is cleared.
    if (World* w = World::CurrentOrNull()) {
      if (auto* sys = w->FindSystem<LayoutSystem>()) sys->Unregister(this);
    }
    registered_ = false;
  }
}

}  // namespace engine::ui
