#pragma once
// Keeps an authored world area in view on any screen shape (phone or tablet): the camera
// centres on the area and grows until both its width and its height fit.
#include "engine/math/rect.h"
#include "engine/render/camera.h"

class CameraFit : public engine::Component {
 public:
  engine::Rect area{-1.8f, -2.6f, 3.6f, 5.2f};
  // Half the view's height that shows `area` at `aspect` (width over height).
  static float OrthographicSizeFor(const engine::Rect& area, float aspect);
  void Fit();
  void Start() override { Fit(); }
  void LateUpdate() override;

 private:
  float fittedAspect_ = 0;
};
