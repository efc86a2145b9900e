#pragma once
// The game's typefaces at any pixel size, with a glyph cache per face and size. Measuring only
// reads cached advances; bitmaps are rasterised once, the first time a glyph is drawn.
// Without any font file the library answers with fixed-width metrics so layout still works.
#include <cstddef>  // image.h uses size_t without including it
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/image.h"

namespace engine {

struct FontPaths {
  std::string regular;
  std::string bold;
  std::string emoji;  // a colour bitmap font, used by RenderEmoji
  static FontPaths SystemDefaults();
};

struct FontMetrics {
  int ascent = 0;      // pixels above the baseline
  int descent = 0;     // pixels below the baseline (positive)
  int lineHeight = 0;  // distance from one baseline to the next
};

// Coverage of one glyph; row 0 is the line top (baseline - ascent), column 0 is the pen
// position plus offsetX.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  std::vector<uint8_t> coverage;
};

struct GlyphInfo {
  int advance = 0;
  bool rasterised = false;
  GlyphBitmap bitmap;
};

class FontLibrary {
 public:
  // Sizes outside this range are clamped; they can only come from a bad value upstream.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

  // A library with no fonts: fixed-width metrics, nothing drawn.
  FontLibrary();
  // Opens the files that exist (the text system must be started). A missing file logs one
  // line; bold falls back to a thickened regular face and the other way round.
  explicit FontLibrary(const FontPaths& paths);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool hasTextFont() const;
  bool hasEmojiFont() const;

  FontMetrics Metrics(bool bold, int pixelSize);
  int Advance(bool bold, int pixelSize, char32_t codepoint);
  // Null when there is nothing to draw (no font, or an empty glyph such as a space).
  const GlyphBitmap* Bitmap(bool bold, int pixelSize, char32_t codepoint);

  // The emoji sequence at the font's native size, untrimmed; empty without the emoji font.
  Image RenderEmojiNative(const std::string& utf8);

  size_t cachedGlyphCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
