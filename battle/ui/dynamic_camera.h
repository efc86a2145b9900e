#pragma once
// The battle camera's size for the screen's shape: the orthographic size that shows the same
// world width as `baseOrthographicSize` does on a 1080x1920 portrait screen. Set once, when the
// camera starts.
#include <optional>
#include <vector>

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
  // The battle interface's top rows (counters, experience, the wave text and the clock) take
  // this much of the 1920-unit reference height; the field is framed below it.
  static constexpr float kHudTopReserve = 300;

  // The size for a screen whose long side is `screenRatio` times its short side.
  static float SizeForRatio(float screenRatio);
  // Where a camera of half-height `size` looks at the level's `view`: its centre, except when
  // the view is taller than the camera shows; then the view's bottom (the fence and its health
  // bar) stays in sight and the top margin, under the counters, is what goes.
  static engine::Vector3 FramePosition(const engine::Rect& view, float size);
  // A camera placement: where it stands and its orthographic size.
  struct Framing {
    engine::Vector3 position;
    float size = 0;
  };
  // Frames `area` (world) on a `screen` (pixels) wholly inside the band left free between
  // `topPx` of interface at the top and `bottomPx` at the bottom, a little inside its sides:
  // the size is `minSize` or the least that fits, and the area's centre sits in the band's.
  static Framing FrameBetween(const engine::Rect& area, engine::Vector2 screen, float topPx,
                              float bottomPx, float minSize);
  // Gives `cam` the size for the current screen.
  void AdjustCameraSize(engine::Camera* cam);
  void Start() override;

  // The part of the level framed while the shop is open, between the top rows and the shop
  // panel: the fence with its health bar below and the marks of the coming enemies (their
  // centres); the view alone when there is neither.
  static engine::Rect ShopArea(const engine::Rect& view, const std::vector<engine::Vector2>& fence,
                               const std::vector<engine::Vector2>& marks);

  float screenRatio = 0;
  // Set by the scene from the level's layout; none leaves the shop's zoom to its tuning.
  std::optional<engine::Rect> shopArea;
};
