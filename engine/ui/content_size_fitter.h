#pragma once
// Sizes its own rectangle to the minimum or preferred size of its layout elements (a layout
// group on the same object, a text, an image).
#include "engine/scene/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine::ui {

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { HandleAxis(0); }
  void SetLayoutVertical() override { HandleAxis(1); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleAxis(int axis);
  void SetDirty();
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
