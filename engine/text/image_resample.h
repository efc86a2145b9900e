#pragma once
// Picture helpers for baking glyph sprites: crop to the visible pixels and resize smoothly.
#include <cstddef>  // image.h uses size_t without including it
#include "engine/base/image.h"

namespace engine {

struct PixelBounds {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest box holding every pixel with alpha above zero (empty for a blank picture).
PixelBounds VisibleBounds(const Image& image);

Image Crop(const Image& image, const PixelBounds& box);

// Resizes with alpha-weighted filtering: box averaging when shrinking, bilinear when growing,
// so transparent pixels never bleed dark fringes into the edges.
Image Resample(const Image& image, int width, int height);

}  // namespace engine
