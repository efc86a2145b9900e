/*
 * Fits an orthographic camera to a world rectangle on Fit(), and again from LateUpdate whenever
 * the camera's aspect differs from the one last fitted.
 */
#include "battle/ui/camera_fit.h"

#include <algorithm>

float CameraFit::OrthographicSizeFor(const engine::Rect& area, float aspect) {
  if (aspect <= 0) aspect = 1;
  // The default 3.6 by 5.2 area at aspect 0.5 gives max(2.6, 3.6) = 3.6, so the width decides.
  return std::max(area.height / 2, area.width / 2 / aspect);
}

void CameraFit::Fit() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  fittedAspect_ = cam->aspect();
  cam->orthographicSize = OrthographicSizeFor(area, fittedAspect_);
  transform()->SetPosition(engine::Vector3(area.x + area.width / 2, area.y + area.height / 2, -10));
}

void CameraFit::LateUpdate() {
  auto* cam = GetComponent<engine::Camera>();
  if (cam && cam->aspect() != fittedAspect_) Fit();
}
