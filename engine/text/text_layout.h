#pragma once
// Places rich-text runs in a box: line breaking, alignment, line spacing and best fit.
// Coordinates are picture pixels: origin at the box's top-left corner, y growing downward.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/text/font_library.h"
#include "engine/text/inline_sprite_sheet.h"
#include "engine/text/rich_text.h"

namespace engine {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextLayoutSettings {
  float boxWidth = 0;   // 0 or less: unbounded (no wrapping, the widest line sets the width)
  float boxHeight = 0;  // 0 or less: unbounded
  float fontSize = 32;  // pixels; the base for <size=N%>
  Color color = Color::white();
  bool bold = false;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  bool wrap = true;
  float lineSpacing = 1;  // multiple of each line's height
  // Best fit: the largest whole size in [minFontSize, maxFontSize] at which the text fits the
  // box without breaking a word; minFontSize when none does. fontSize is then ignored.
  bool bestFit = false;
  float minFontSize = 10;
  float maxFontSize = 40;
  const InlineSpriteSheet* sprites = nullptr;  // without a sheet no inline sprite resolves
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  float x = 0;         // pen position
  float baseline = 0;  // y of the baseline
  int pixelSize = 0;
  bool bold = false;
  Color color;
};

// An inline picture the caller draws untinted; `rect` is a square of its line height (y down).
struct PlacedSprite {
  std::string spriteName;
  Rect rect;
};

struct TextLine {
  float x = 0, top = 0, width = 0, height = 0, baseline = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces included, so callers can find caret positions
  std::vector<PlacedSprite> sprites;
  std::vector<TextLine> lines;
  float width = 0, height = 0;  // the box, or the preferred size where the box is unbounded
  float preferredWidth = 0;     // widest line without wrapping
  float preferredHeight = 0;    // height of every line as laid out in the box width
  float fontSize = 0;           // the base size used (the best-fit result when fitting)
  bool fits = true;             // inside the box, no word broken across lines
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                      FontLibrary& fonts);
TextLayout LayoutText(std::string_view markup, const TextLayoutSettings& settings,
                      FontLibrary& fonts);

}  // namespace engine
