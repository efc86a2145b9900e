/*
 * Draws each shape by visiting the pixels in its clipped bounding box, measuring how far each
 * pixel centre lies from the shape's edge, and turning that distance into a coverage that
 * BlendPixel composites. Strokes reuse the fill distance, folded around the middle of the band,
 * and the glow replaces the edge with a falloff from the centre. FitInto stands apart: it walks
 * the target picture and samples the source backwards. Nothing is kept between calls, so later
 * shapes simply land on top of earlier ones.
 */
#include "engine/render/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace engine::Raster {
namespace {

// Signed distance from a pixel centre to a rounded rectangle's edge: negative inside.
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float radius) {
  // Measures against the rectangle shrunk by the radius, then takes the radius off again, which
  // rounds the corners. For a 20 x 10 rectangle at 0,0 with radius 4, the point (10, 9.5) gives qx
  // = -6 and qy = 3.5, so the distance is 3.5 - 4 = -0.5: half a pixel inside. The clamp stops a
  // large radius from exceeding half the shorter side.
  const float hx = w * 0.5f, hy = h * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min(hx, hy));
  const float qx = std::fabs(px - (x + hx)) - (hx - radius);
  const float qy = std::fabs(py - (y + hy)) - (hy - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// One pixel of soft edge: full inside, none outside, linear across the boundary pixel.
float Coverage(float distance) {
  // A centre exactly on the edge gets 0.5, one half a pixel inside gets 1, and one half a pixel
  // outside gets 0.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Rows and columns a shape can touch, clipped to the picture.
struct Span {
  int x0, y0, x1, y1;
};
// Widens the box by one pixel on each side so the soft edge is not cut off; x1 and y1 are
// exclusive. A range of 2.3 to 7.2 becomes 1 to 9. A shape wholly outside the picture leaves an
// empty range, and the loops do not run.
Span Bounds(const Image& image, float x0, float y0, float x1, float y1) {
  return {std::max(0, static_cast<int>(std::floor(x0)) - 1),
          std::max(0, static_cast<int>(std::floor(y0)) - 1),
          std::min(image.width, static_cast<int>(std::ceil(x1)) + 1),
          std::min(image.height, static_cast<int>(std::ceil(y1)) + 1)};
}

}  // namespace

void BlendPixel(Image& image, int x, int y, Color color, float coverage) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  const float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
  if (sa <= 0) return;
  uint8_t* p = image.pixel(x, y);
  const float da = p[3] / 255.0f;
  // Above zero here because sa is, so the division below is defined. On a fully transparent pixel
  // da is 0 and the source colour comes through undimmed; half-covering white over opaque black
  // gives 0.5 with alpha 1.
  const float oa = sa + da * (1 - sa);
  auto channel = [&](float s, uint8_t d) {
    const float v = (s * sa + d / 255.0f * da * (1 - sa)) / oa;
    return Color32::ToByte(v);
  };
  p[0] = channel(color.r, p[0]);
  p[1] = channel(color.g, p[1]);
  p[2] = channel(color.b, p[2]);
  p[3] = Color32::ToByte(oa);
}

void FillRoundedRect(Image& image, float x, float y, float w, float h, float radius, Color top,
                     Color bottom) {
  // Written as !(w > 0) so that NaN is turned away along with zero and negative sizes.
  if (!(w > 0) || !(h > 0)) return;
  const Span s = Bounds(image, x, y, x + w, y + h);
  for (int py = s.y0; py < s.y1; ++py) {
    // The gradient is taken at row centres: with y = 0 and h = 4 the rows get 0.125, 0.375, 0.625
    // and 0.875.
    const float t = std::clamp((py + 0.5f - y) / h, 0.0f, 1.0f);
    const Color c = Color::Lerp(top, bottom, t);
    for (int px = s.x0; px < s.x1; ++px) {
      const float d = RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
      BlendPixel(image, px, py, c, Coverage(d));
    }
  }
}

void StrokeRoundedRect(Image& image, float x, float y, float w, float h, float radius,
                       float thickness, Color color) {
  if (!(w > 0) || !(h > 0) || !(thickness > 0)) return;
  const float half = thickness * 0.5f;
  const Span s = Bounds(image, x, y, x + w, y + h);
  for (int py = s.y0; py < s.y1; ++py) {
    for (int px = s.x0; px < s.x1; ++px) {
      const float d = RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
      // Shifting by half the thickness centres the band on zero, so it reaches from the outer edge
      // inward. With thickness 4, d = -2 gives -2 (full), d = 0 and d = -4 give 0 (half), and d =
      // -6 gives 2 (none).
      BlendPixel(image, px, py, color, Coverage(std::fabs(d + half) - half));
    }
  }
}

void FillCircle(Image& image, float cx, float cy, float radius, Color color) {
  if (!(radius > 0)) return;
  const Span s = Bounds(image, cx - radius, cy - radius, cx + radius, cy + radius);
  for (int py = s.y0; py < s.y1; ++py) {
    for (int px = s.x0; px < s.x1; ++px) {
      const float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy) - radius;
      BlendPixel(image, px, py, color, Coverage(d));
    }
  }
}

void StrokeCircle(Image& image, float cx, float cy, float radius, float thickness, Color color) {
  if (!(radius > 0) || !(thickness > 0)) return;
  // Capped at the radius so that the band's inner edge stops at the centre.
  const float half = std::min(thickness, radius) * 0.5f;
  const Span s = Bounds(image, cx - radius, cy - radius, cx + radius, cy + radius);
  for (int py = s.y0; py < s.y1; ++py) {
    for (int px = s.x0; px < s.x1; ++px) {
      const float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy) - radius;
      BlendPixel(image, px, py, color, Coverage(std::fabs(d + half) - half));
    }
  }
}

void FillGlow(Image& image, float cx, float cy, float radius, Color color) {
  if (!(radius > 0)) return;
  const Span s = Bounds(image, cx - radius, cy - radius, cx + radius, cy + radius);
  for (int py = s.y0; py < s.y1; ++py) {
    for (int px = s.x0; px < s.x1; ++px) {
      const float t =
          std::clamp(1 - std::hypot(px + 0.5f - cx, py + 0.5f - cy) / radius, 0.0f, 1.0f);
      // With t = 0.25 the coverage is about 0.16, with 0.5 it is 0.5; the curve is flat at both
      // ends, so no rim shows at the radius.
      BlendPixel(image, px, py, color, t * t * (3 - 2 * t));  // smoothstep falloff
    }
  }
}

Image FitInto(const Image& source, int w, int h) {
  Image out(std::max(w, 1), std::max(h, 1));
  if (source.empty()) return out;
  // The tighter axis sets the scale: a 100 x 50 source in a 60 x 60 picture gets 0.6, covers 60 x
  // 30, and starts at row 15. The rows above and below are left as the new picture had them.
  const float scale = std::min(static_cast<float>(out.width) / source.width,
                               static_cast<float>(out.height) / source.height);
  const float dw = source.width * scale, dh = source.height * scale;
  const float ox = (out.width - dw) * 0.5f, oy = (out.height - dh) * 0.5f;
  auto texel = [&](int x, int y, int c) {
    x = std::clamp(x, 0, source.width - 1);
    y = std::clamp(y, 0, source.height - 1);
    return static_cast<float>(source.pixel(x, y)[c]);
  };
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Maps the target pixel's centre back into the source, counted from texel centres, hence the
      // final -0.5. Points beyond the source's outer edge are skipped, while those within half a
      // texel of it use the clamped border texels.
      const float sx = (x + 0.5f - ox) / scale - 0.5f, sy = (y + 0.5f - oy) / scale - 0.5f;
      if (sx < -0.5f || sy < -0.5f || sx > source.width - 0.5f || sy > source.height - 0.5f)
        continue;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const float fx = sx - x0, fy = sy - y0;
      uint8_t* p = out.pixel(x, y);
      // Weight colour by alpha so transparent edges do not bleed dark fringes.
      float a[4], acc[3] = {0, 0, 0}, alpha = 0;
      const int xs[4] = {x0, x0 + 1, x0, x0 + 1}, ys[4] = {y0, y0, y0 + 1, y0 + 1};
      const float ws[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      // The four weights add up to 1. Halfway between an opaque red texel and a transparent black
      // one, alpha is 127.5 and red is 255 * 127.5 / 127.5 = 255, so the colour stays pure red and
      // only the alpha halves.
      for (int k = 0; k < 4; ++k) {
        a[k] = texel(xs[k], ys[k], 3) * ws[k];
        alpha += a[k];
        for (int c = 0; c < 3; ++c) acc[c] += texel(xs[k], ys[k], c) * a[k];
      }
      if (alpha <= 0) continue;
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(std::clamp(acc[c] / alpha, 0.0f, 255.0f) + 0.5f);
      p[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f) + 0.5f);
    }
  }
  return out;
}

}  // namespace engine::Raster
