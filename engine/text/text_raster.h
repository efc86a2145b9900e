#pragma once
// Draws laid-out text into a picture the renderer can upload as a texture.
#include <cstddef>  // image.h uses size_t without including it
#include <cstdint>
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

// Everything RenderText's picture is made of: two layouts with equal keys give the very same
// pixels, so a text laid out again at a slightly different scale (a counter following a moving
// sprite) keeps its picture when nothing in it moved by a whole pixel.
struct TextPictureKey {
  int width = 0, height = 0;
  // Per glyph: codepoint, pixel size and bold, left and baseline in whole pixels, colour.
  std::vector<uint32_t> glyphs;
  bool operator==(const TextPictureKey&) const = default;
};
TextPictureKey PictureKeyOf(const TextLayout& layout);

}  // namespace engine
