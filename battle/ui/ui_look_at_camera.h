#pragma once
// Keeps a world-space label turned toward the camera by tilting it about its x axis only; it
// never turns sideways.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

class UILookAtCamera : public engine::Component {
 public:
  // The rotation that faces a camera at `cameraPosition` from `position`.
  static engine::Quaternion FacingRotation(engine::Vector3 cameraPosition,
                                           engine::Vector3 position);
  void Start() override;
  void LateUpdate() override;

  engine::Ref<engine::Camera> cam;
  bool canLookContanstly = true;
};
