#pragma once
// Pictures of colour emoji for the sprite table (troops, enemies, icons).
#include <cstddef>  // image.h uses size_t without including it
#include <string>

#include "engine/base/image.h"
#include "engine/text/font_library.h"

namespace engine {

// The glyph (one emoji, joined sequences included) trimmed to its visible pixels, scaled to fit
// and centred in a transparent pixelSize x pixelSize square. Empty when the emoji font is missing
// (logged once at load); empty with one log line when the size is not positive or the font has no
// picture for the text.
Image RenderEmoji(const std::string& utf8Glyph, int pixelSize);
Image RenderEmoji(FontLibrary& fonts, const std::string& utf8Glyph, int pixelSize);

}  // namespace engine
