/*
 * Requests a layout rebuild when a fit changes, and sets the size later, one axis at a time, when
 * the layout calls reach HandleAxis. Index 0 is horizontal and 1 is vertical.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (fit_[0] == m) return;
  fit_[0] = m;
  SetDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (fit_[1] == m) return;
  fit_[1] = m;
  SetDirty();
}

void ContentSizeFitter::HandleAxis(int axis) {
  RectTransform* rt = GetRectTransform(this);
  if (!rt || fit_[axis] == FitMode::Unconstrained) {
    if (rt) rt->SetSizeDriven(false);
    return;
  }
  rt->SetSizeDriven(true);
  const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                    : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
  // A fitter that is off requests nothing; OnEnable marks the layout, which picks up changes made
  // meanwhile.
  if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform(this));
}
void ContentSizeFitter::OnEnable() {
  SetDirty();
}
void ContentSizeFitter::OnDisable() {
  // Releases the size but leaves it at the last fitted value.
  if (RectTransform* rt = GetRectTransform(this)) rt->SetSizeDriven(false);
}

}  // namespace engine::ui
