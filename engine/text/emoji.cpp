/*
 * Draws an emoji at the font's native size, crops it to its visible pixels, resamples that and
 * copies it into the middle of a square.
 */
#include "engine/text/emoji.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/text/image_resample.h"
#include "engine/text/text_system.h"

namespace engine {

Image RenderEmoji(const std::string& utf8Glyph, int pixelSize) {
  return RenderEmoji(TextSystem::Fonts(), utf8Glyph, pixelSize);
}

Image RenderEmoji(FontLibrary& fonts, const std::string& utf8Glyph, int pixelSize) {
  if (pixelSize <= 0 || pixelSize > 4096) {
    Log::Error("Emoji: picture size " + std::to_string(pixelSize) + " is out of range");
    return {};
  }
  if (!fonts.hasEmojiFont()) return {};  // the missing file was logged once when fonts loaded
  const Image native = fonts.RenderEmojiNative(utf8Glyph);
  const PixelBounds visible = VisibleBounds(native);
  if (visible.empty()) {
    Log::Warning("Emoji: the emoji font has no picture for \"" + utf8Glyph + "\"");
    return {};
  }
  // The longer side fills the square and the shorter keeps its proportion: 100 x 50 at pixelSize
  // 64 gives 64 x 32, placed at top 16. The clamps keep a very thin glyph from rounding to 0 and
  // the row copy inside the square.
  const float scale = static_cast<float>(pixelSize) / std::max(visible.width, visible.height);
  const int w = std::clamp(static_cast<int>(std::lround(visible.width * scale)), 1, pixelSize);
  const int h = std::clamp(static_cast<int>(std::lround(visible.height * scale)), 1, pixelSize);
  const Image scaled = Resample(Crop(native, visible), w, h);
  Image square(pixelSize, pixelSize);
  const int left = (pixelSize - w) / 2, top = (pixelSize - h) / 2;
  for (int y = 0; y < h; ++y) {
    std::copy(scaled.pixel(0, y), scaled.pixel(0, y) + static_cast<size_t>(w) * 4,
              square.pixel(left, top + y));
  }
  return square;
}

}  // namespace engine
