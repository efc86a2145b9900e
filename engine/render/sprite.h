#pragma once
// A named picture with the facts needed to place it in the world: how many picture pixels
// make one world unit, where its pivot is, and which edges stay fixed when it is stretched.
#include <memory>
#include <string>

#include "engine/base/image.h"
#include "engine/math/rect.h"
#include "engine/render/painter.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<const Image> image;
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the picture, from its bottom-left corner
  SliceBorder border;         // picture pixels; none for plain sprites
  bool placeholder = false;   // stands in for a picture that could not be made or found

  int width() const { return image ? image->width : 0; }
  int height() const { return image ? image->height : 0; }
  // Size in world units at scale 1.
  Vector2 size() const {
    return pixelsPerUnit > 0 ? Vector2{width() / pixelsPerUnit, height() / pixelsPerUnit}
                             : Vector2{};
  }
  // Bounds in the sprite's own space at scale 1: the pivot is the origin.
  Rect localBounds() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
};

}  // namespace engine
