#pragma once
// One finger pans a content root, a two-finger pinch zooms it, within scale and position limits
// that grow with the scale. Runs only on a phone; elsewhere touches and the mouse change nothing.
#include "engine/input/input_types.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

class ZoomAndPanHandler : public engine::Component {
 public:
  // Set where the scene is built.
  engine::Ref<engine::Transform> contentRoot;  // what is panned and scaled
  engine::Ref<engine::Camera> cam;             // turns screen points into world points
  float zoomSpeedTouch = 0.01f;                // scale change per pixel of pinch
  float minScale = 0.5f;
  float maxScale = 3;
  engine::Vector2 panLimitMin{-10, -10};  // position limits at scale 1
  engine::Vector2 panLimitMax{10, 10};

  void Update() override;

 private:
  void Pan(const engine::Touch& touch);
  void Pinch(const engine::Touch& first, const engine::Touch& second);
  void ClampPosition();

  engine::Vector2 lastPanPosition;  // screen pixels
  bool isPanning = false;
};
