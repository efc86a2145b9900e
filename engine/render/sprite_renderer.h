#pragma once
// Draws one sprite at its object's placement, tinted and optionally mirrored.
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // By name from the shared sprite library (unknown names give the magenta stand-in).
  void SetSprite(const std::string& name);
  // The sprite's bounds in the object's own space; empty without a sprite.
  Rect localBounds() const { return sprite ? sprite->localBounds() : Rect{}; }
  Rect bounds() const override;
  void Draw(RenderContext& context) override;
};

}  // namespace engine
