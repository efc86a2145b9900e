#pragma once
// Draws laid-out text into a picture the renderer can upload as a texture.
#include <cstddef>  // image.h uses size_t without including it
#include <vector>

#include "engine/base/image.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace engine {

struct RenderedText {
  Image image;                        // layout width x height, rounded up; transparent background
  std::vector<PlacedSprite> sprites;  // left empty in the picture for the caller to draw
};

RenderedText RenderText(const TextLayout& layout, FontLibrary& fonts);

}  // namespace engine
