#include "battle/ui/ui_look_at_camera.h"

engine::Quaternion UILookAtCamera::FacingRotation(engine::Vector3 cameraPosition,
                                                  engine::Vector3 position) {
  engine::Vector3 d = position - cameraPosition;
  const float length = d.magnitude();
  d = length > 1e-5f ? d / length : engine::Vector3::zero();
  const engine::Vector3 forward(0, d.y, d.z);
  // Straight above or below the camera, or on top of it: nothing to face, so no tilt.
  if (forward.magnitude() <= 1e-5f) return engine::Quaternion::identity();
  return engine::Quaternion::LookRotation(forward, engine::Vector3::up());
}

void UILookAtCamera::Start() {
  cam = engine::Camera::main();
}

void UILookAtCamera::LateUpdate() {
  if (!canLookContanstly || !cam) return;
  transform()->SetRotation(FacingRotation(cam->transform()->position(), transform()->position()));
}
