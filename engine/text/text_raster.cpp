/*
 * Composites glyph coverage into a straight-alpha picture and builds a comparison key from the
 * same layout. RenderText and PictureKeyOf share the size helpers and round positions and convert
 * colours alike, which is what lets equal keys stand for equal pixels. Anything more that
 * RenderText takes from a glyph must therefore go into the key as well. Sprites are passed through
 * undrawn and stay out of the key.
 */
#include "engine/text/text_raster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Straight-alpha "source over" of one colour at a coverage onto a pixel.
void BlendOver(uint8_t* dst, const Color32& src, uint8_t coverage) {
  // Coverage scales the source alpha: 128 at coverage 128 gives about 0.25.
  const float sa = src.a / 255.0f * coverage / 255.0f;
  if (sa <= 0) return;
  if (dst[3] == 0) {
    // Onto a clear pixel (most of a text picture) the mix below gives the source colour at
    // its own alpha; taken directly it is the same bytes without the divisions.
    dst[0] = src.r, dst[1] = src.g, dst[2] = src.b;
    dst[3] = static_cast<uint8_t>(sa * 255.0f + 0.5f);
    return;
  }
  const float da = dst[3] / 255.0f;
  const float outA = sa + da * (1 - sa);
  const uint8_t srcRgb[3] = {src.r, src.g, src.b};
  for (int k = 0; k < 3; ++k) {
    // Dividing by outA, above zero because sa is, returns to straight alpha. With sa 0.5 over an
    // opaque pixel, 200 over 100 becomes 150.
    const float c = (srcRgb[k] * sa + dst[k] * da * (1 - sa)) / outA;
    dst[k] = static_cast<uint8_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f);
  }
  dst[3] = static_cast<uint8_t>(outA * 255.0f + 0.5f);
}

int PictureWidth(const TextLayout& layout) {
  return static_cast<int>(std::ceil(std::max(0.0f, layout.width)));
}
int PictureHeight(const TextLayout& layout) {
  return static_cast<int>(std::ceil(std::max(0.0f, layout.height)));
}

}  // namespace

TextPictureKey PictureKeyOf(const TextLayout& layout) {
  TextPictureKey key;
  key.width = PictureWidth(layout);
  key.height = PictureHeight(layout);
  key.glyphs.reserve(layout.glyphs.size() * 5);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const Color32 c = Color32::From(glyph.color);
    key.glyphs.push_back(static_cast<uint32_t>(glyph.codepoint));
    // Bold takes the lowest bit: size 32 packs to 64 regular, 65 bold.
    key.glyphs.push_back(static_cast<uint32_t>(glyph.pixelSize) << 1 | (glyph.bold ? 1u : 0u));
    key.glyphs.push_back(static_cast<uint32_t>(std::lround(glyph.x)));
    key.glyphs.push_back(static_cast<uint32_t>(std::lround(glyph.baseline)));
    key.glyphs.push_back(uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a);
  }
  return key;
}

RenderedText RenderText(const TextLayout& layout, FontLibrary& fonts) {
  RenderedText out;
  out.sprites = layout.sprites;
  const int width = PictureWidth(layout);
  const int height = PictureHeight(layout);
  out.image = Image(width, height);
  if (out.image.empty()) return out;
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const GlyphBitmap* bitmap = fonts.Bitmap(glyph.bold, glyph.pixelSize, glyph.codepoint);
    if (!bitmap) continue;
    const Color32 color = Color32::From(glyph.color);
    const int left = static_cast<int>(std::lround(glyph.x)) + bitmap->offsetX;
    // Bitmap row 0 is the line top, so baseline 30 with ascent 24 starts at row 6.
    const int top = static_cast<int>(std::lround(glyph.baseline)) -
                    fonts.Metrics(glyph.bold, glyph.pixelSize).ascent;
    // Glyphs past the box edge are clipped, as a too-long line is.
    const int y0 = std::max(0, -top), y1 = std::min(bitmap->height, height - top);
    // With left at -3 drawing starts at bitmap column 3; a glyph wholly outside leaves x1 at or
    // below x0 and draws nothing.
    const int x0 = std::max(0, -left), x1 = std::min(bitmap->width, width - left);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row = &bitmap->coverage[static_cast<size_t>(y) * bitmap->width];
      for (int x = x0; x < x1; ++x) {
        if (row[x]) BlendOver(out.image.pixel(left + x, top + y), color, row[x]);
      }
    }
  }
  return out;
}

}  // namespace engine
