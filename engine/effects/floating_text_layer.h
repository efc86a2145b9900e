#pragma once
// The world's shared canvas for floating texts: one world-space canvas drawn above the other
// world canvases (health bars), made in the active scene on first use and again after a scene
// change took it away. Finished labels wait here, inactive, to be shown again.
#include <vector>

#include "engine/scene/world.h"

namespace engine::ui {
class Canvas;
}

namespace engine {

class FloatingText;

class FloatingTextLayer : public WorldSystem {
 public:
  static constexpr int kSortingOrder = 100;
  // Canvas units in one world unit; letters are laid out in canvas units.
  static constexpr float kCanvasUnitsPerWorldUnit = 100;
  // Idle labels kept; more are destroyed when they finish.
  static constexpr size_t kMaxIdle = 64;

  static FloatingTextLayer& Get() { return World::Current().GetSystem<FloatingTextLayer>(); }

  // An active label on the layer: an idle one when there is one, else a new one.
  FloatingText* Take();
  ui::Canvas* canvas();
  size_t idleCount() const;
  int labelsMade() const { return made_; }

 private:
  void Return(FloatingText& label);
  Ref<ui::Canvas> canvas_;
  std::vector<Ref<FloatingText>> idle_;
  int made_ = 0;
};

}  // namespace engine
