#include "battle/ui/dynamic_camera.h"

#include "core/statics/statics.h"
#include "engine/render/camera.h"

namespace {

// An orthographic view looks the same from any distance; from far back, the world labels that
// face the camera stay within a few degrees of the view and read unsquashed.
constexpr float kDistance = 100;

}  // namespace

float DynamicCamera::SizeForRatio(float screenRatio) {
  return screenRatio / (baseResolutionHeight / baseResolutionWidth) * baseOrthographicSize;
}

engine::Vector3 DynamicCamera::FramePosition(const engine::Rect& view, float size) {
  const float x = view.x + view.width / 2;
  const float y = 2 * size >= view.height ? view.y + view.height / 2 : view.y + size;
  return {x, y, -kDistance};
}

void DynamicCamera::AdjustCameraSize(engine::Camera* cam) {
  screenRatio = Statics::GetAspectRatio();
  if (cam) cam->orthographicSize = SizeForRatio(screenRatio);
}

void DynamicCamera::Start() {
  AdjustCameraSize(GetComponent<engine::Camera>());
}
