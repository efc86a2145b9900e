#pragma once
// The battle camera's size for the screen's shape: the orthographic size that shows the same
// world width as `baseOrthographicSize` does on a 1080x1920 portrait screen. Set once, when the
// camera starts.
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/world.h"

namespace engine {
class Camera;
}

class DynamicCamera : public engine::Component {
 public:
  static constexpr float baseResolutionWidth = 1080;
  static constexpr float baseResolutionHeight = 1920;
  static constexpr float baseOrthographicSize = 6;

  // The size for a screen whose long side is `screenRatio` times its short side.
  static float SizeForRatio(float screenRatio);
  // Where a camera of half-height `size` looks at the level's `view`: its centre, except when
  // the view is taller than the camera shows; then the view's bottom (the fence and its health
  // bar) stays in sight and the top margin, under the counters, is what goes.
  static engine::Vector3 FramePosition(const engine::Rect& view, float size);
  // Gives `cam` the size for the current screen.
  void AdjustCameraSize(engine::Camera* cam);
  void Start() override;

  float screenRatio = 0;
};
