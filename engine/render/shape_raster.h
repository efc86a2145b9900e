#pragma once
// Our own anti-aliased shape drawing into pictures, for sprites baked at start-up (panels,
// buttons, bars, circles, rings, glows). Coordinates are picture pixels, x right and y down,
// with pixel centres at +0.5. Everything composites "over" with straight alpha.
#include <cstddef>  // image.h uses size_t without including it

#include "engine/base/image.h"
#include "engine/math/color.h"

namespace engine::Raster {

// A rounded rectangle filled top to bottom from `top` to `bottom` (equal for a flat fill).
void FillRoundedRect(Image& image, float x, float y, float w, float h, float radius, Color top,
                     Color bottom);
// The inner band of `thickness` along a rounded rectangle's edge.
void StrokeRoundedRect(Image& image, float x, float y, float w, float h, float radius,
                       float thickness, Color color);
void FillCircle(Image& image, float cx, float cy, float radius, Color color);
// A ring whose outer edge is `radius`.
void StrokeCircle(Image& image, float cx, float cy, float radius, float thickness, Color color);
// A soft round glow: full `color` at the centre fading smoothly to nothing at `radius`.
void FillGlow(Image& image, float cx, float cy, float radius, Color color);

// Source-over of `color` at `coverage` (0..1) onto one pixel; outside the picture is ignored.
void BlendPixel(Image& image, int x, int y, Color color, float coverage);

// `source` scaled (bilinear) to fit inside a w x h picture, keeping its shape, centred.
Image FitInto(const Image& source, int w, int h);

}  // namespace engine::Raster
