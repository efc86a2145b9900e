#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/text/utf8.h"
#include "font_fixture.h"

namespace engine {
namespace {

// Without font files every glyph is round(0.6 x size) wide and a line is size tall, which makes
// line breaking and alignment exact to check. At size 10: 6 pixels a character, 10 a line.
class FixedWidthLayout : public ::testing::Test {
 protected:
  TextLayout Layout(const std::string& markup, TextLayoutSettings s) {
    if (s.fontSize == 32) s.fontSize = 10;
    return LayoutText(markup, s, fonts_);
  }
  FontLibrary fonts_;
};

// The text of each line, rebuilt from the placed glyphs.
std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> lines(layout.lines.size());
  for (const PlacedGlyph& g : layout.glyphs) {
    for (size_t l = 0; l < layout.lines.size(); ++l) {
      if (g.baseline == layout.lines[l].baseline) AppendUtf8(lines[l], g.codepoint);
    }
  }
  return lines;
}

TEST_F(FixedWidthLayout, WrappingSplitsAtSpacesAndKeepsLeadingOnes) {
  struct Case {
    const char* markup;
    float boxWidth;
    bool wrap;
    std::vector<std::string> lines;
    bool fits;
  };
  const Case cases[] = {
      {"aa bb cc", 30, true, {"aa bb", "cc"}, true},  // "aa bb" is exactly 30
      {"aa bb cc", 29, true, {"aa", "bb", "cc"}, true},
      {"aa bb cc", 29, false, {"aa bb cc"}, false},  // wrapping off: one line, overflowing
      {"aa bb cc", 0, true, {"aa bb cc"}, true},     // unbounded box
      {"aa\nbb cc", 100, true, {"aa", "bb cc"}, true},
      {"a\n\nb", 100, true, {"a", "", "b"}, true},
      {"  lead", 100, true, {"  lead"}, true},
      {"aa  bb", 18, true, {"aa ", "bb"}, true},  // only the space at the break is dropped
      // a word wider than the box is cut between letters, and that is not a fit
      {"abcdefgh", 30, true, {"abcde", "fgh"}, false},
      {"<b>aa</b> <color=red>bb</color>", 20, true, {"aa", "bb"}, true},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s;
    s.boxWidth = c.boxWidth;
    s.wrap = c.wrap;
    const TextLayout layout = Layout(c.markup, s);
    EXPECT_EQ(LineTexts(layout), c.lines) << c.markup << " in " << c.boxWidth;
    EXPECT_EQ(layout.fits, c.fits) << c.markup << " in " << c.boxWidth;
  }
}

TEST_F(FixedWidthLayout, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
  TextLayoutSettings s;
  s.boxWidth = 20;
  const TextLayout layout = Layout("aa bb cc", s);
  EXPECT_FLOAT_EQ(layout.preferredWidth, 48);
  EXPECT_FLOAT_EQ(layout.preferredHeight, 30);
  EXPECT_FLOAT_EQ(layout.width, 20);
  EXPECT_FLOAT_EQ(layout.height, 30);  // an unbounded height takes the text's

  s.lineSpacing = 1.5f;
  const TextLayout spaced = Layout("aa bb cc", s);
  ASSERT_EQ(spaced.lines.size(), 3u);
  EXPECT_FLOAT_EQ(spaced.lines[1].top, 15);
  EXPECT_FLOAT_EQ(spaced.preferredHeight, 40);  // the last line adds its own height only
}

TEST_F(FixedWidthLayout, AlignmentOffsetsTheLinesInTheBox) {
  struct Case {
    TextAlignX x;
    TextAlignY y;
    float left, top;
  };
  // "ab" is 12 x 10 in a 100 x 50 box
  const Case cases[] = {
      {TextAlignX::Left, TextAlignY::Top, 0, 0},
      {TextAlignX::Center, TextAlignY::Middle, 44, 20},
      {TextAlignX::Right, TextAlignY::Bottom, 88, 40},
      {TextAlignX::Center, TextAlignY::Top, 44, 0},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s;
    s.boxWidth = 100;
    s.boxHeight = 50;
    s.alignX = c.x;
    s.alignY = c.y;
    const TextLayout layout = Layout("ab", s);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.left);
    EXPECT_FLOAT_EQ(layout.glyphs[1].x, c.left + 6);
    EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
  }
  // each line is aligned on its own
  TextLayoutSettings s;
  s.boxWidth = 30;
  s.alignX = TextAlignX::Right;
  const TextLayout two = Layout("aaaaa\nb", s);
  EXPECT_FLOAT_EQ(two.lines[0].x, 0);
  EXPECT_FLOAT_EQ(two.lines[1].x, 24);
}

TEST_F(FixedWidthLayout, BestFitTakesTheLargestSizeThatFits) {
  struct Case {
    const char* markup;
    float boxWidth, boxHeight;
    bool wrap;
    float expectedSize;
    bool fits;
  };
  const Case cases[] = {
      // ten letters, 60 wide: round(0.6 s) <= 6 up to s = 10
      {"aaaaaaaaaa", 60, 100, false, 10, true},
      // the height limits: a size-s line is s tall
      {"a", 1000, 17, false, 17, true},
      // wrapping: two words on two lines of a 24-tall box at 12; at 13 a word would split
      {"aaaa aaaa", 30, 24, true, 12, true},
      {"aaaa aaaa", 400, 100, true, 40, true},  // fits whole at the largest size
      // nothing fits: the smallest size, reported as not fitting
      {"aaaaaaaaaa", 5, 100, false, 4, false},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s;
    s.boxWidth = c.boxWidth;
    s.boxHeight = c.boxHeight;
    s.wrap = c.wrap;
    s.bestFit = true;
    s.minFontSize = 4;
    s.maxFontSize = 40;
    const TextLayout layout = Layout(c.markup, s);
    EXPECT_FLOAT_EQ(layout.fontSize, c.expectedSize) << c.markup;
    EXPECT_EQ(layout.fits, c.fits) << c.markup;
  }
}

TEST_F(FixedWidthLayout, SizeTagsSetTheLineHeight) {
  TextLayoutSettings s;
  const TextLayout layout = Layout("a<size=20>b</size><size=50%>c\nd", s);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[1].pixelSize, 20);
  EXPECT_EQ(layout.glyphs[2].pixelSize, 5);
  EXPECT_FLOAT_EQ(layout.lines[0].height, 20);
  EXPECT_FLOAT_EQ(layout.lines[0].baseline, 16);  // the tallest ascent sets the baseline
  EXPECT_FLOAT_EQ(layout.glyphs[0].baseline, layout.glyphs[1].baseline);
  EXPECT_FLOAT_EQ(layout.lines[1].top, 20);
  EXPECT_FLOAT_EQ(layout.lines[1].height, 5);  // the percent size runs to the end
}

TEST_F(FixedWidthLayout, InlineSpritesAreSquaresOfTheLineHeight) {
  const InlineSpriteSheet sheet({"coin", "ability_icon_speed"});
  TextLayoutSettings s;
  s.sprites = &sheet;
  const TextLayout layout = Layout("a<sprite=0>b <size=20><sprite name=ability_icon_speed>", s);
  ASSERT_EQ(layout.sprites.size(), 2u);
  EXPECT_EQ(layout.sprites[0].spriteName, "coin");
  EXPECT_EQ(layout.sprites[0].rect, Rect(6, 8, 10, 10));  // on the baseline the bigger sprite set
  EXPECT_EQ(layout.sprites[1].spriteName, "ability_icon_speed");
  EXPECT_FLOAT_EQ(layout.sprites[1].rect.width, 20);
  EXPECT_FLOAT_EQ(layout.sprites[1].rect.height, 20);
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(layout.glyphs[1].x, 16);  // 'b' after the sprite
  EXPECT_FLOAT_EQ(layout.preferredWidth, 6 + 10 + 6 + 6 + 20);
  // the sprite's square is inside its line
  const TextLine& line = layout.lines[0];
  EXPECT_GE(layout.sprites[1].rect.y, line.top);
  EXPECT_LE(layout.sprites[1].rect.y + 20, line.top + line.height);
}

TEST_F(FixedWidthLayout, UnknownSpritesTakeNoRoomAndAreReported) {
  const InlineSpriteSheet sheet({"coin"});
  struct Case {
    const char* markup;
    const InlineSpriteSheet* sheet;
    const char* logged;
  };
  const Case cases[] = {
      {"a<sprite=3>b", &sheet, "no inline sprite number 3 in the sheet"},
      {"a<sprite name=gem>b", &sheet, "no inline sprite \"gem\" in the sheet"},
      {"a<sprite=0>b", nullptr, "no inline sprite number 0 (no sheet)"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    TextLayoutSettings s;
    s.sprites = c.sheet;
    s.bestFit = true;  // several trial sizes, still one line
    s.maxFontSize = 10;
    const TextLayout layout = Layout(c.markup, s);
    EXPECT_TRUE(layout.sprites.empty());
    EXPECT_FLOAT_EQ(layout.preferredWidth, 12) << c.markup;
    ASSERT_EQ(log.lines().size(), 1u) << c.markup;
    EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0];
  }
}

TEST_F(FixedWidthLayout, ImpossibleSizesAreReportedAndMadeSafe) {
  {
    LogCapture log;
    TextLayoutSettings s;
    s.fontSize = 0;
    const TextLayout layout = LayoutText("ab", s, fonts_);
    EXPECT_EQ(layout.glyphs.at(0).pixelSize, 1);
    EXPECT_TRUE(log.Contains("font size 0"));
  }
  {
    LogCapture log;
    TextLayoutSettings s;
    s.bestFit = true;
    s.minFontSize = 30;
    s.maxFontSize = 12;
    EXPECT_FLOAT_EQ(Layout("ab", s).fontSize, 12);
    EXPECT_TRUE(log.Contains("reversed"));
  }
  TextLayoutSettings s;
  EXPECT_EQ(Layout("<size=100000>a", s).glyphs.at(0).pixelSize, FontLibrary::kMaxPixelSize);
}

TEST_F(FixedWidthLayout, EmptyTextIsOneEmptyLine) {
  const TextLayout layout = Layout("", TextLayoutSettings{});
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_FLOAT_EQ(layout.preferredWidth, 0);
  EXPECT_FLOAT_EQ(layout.preferredHeight, 10);
}

class FontLayout : public SystemFonts {
 protected:
  void SetUp() override {
    SystemFonts::SetUp();
    if (!fonts().hasTextFont()) GTEST_SKIP() << "no text font installed";
  }
  float Width(const std::string& markup, float size = 32) {
    TextLayoutSettings s;
    s.fontSize = size;
    return LayoutText(markup, s, fonts()).preferredWidth;
  }
};

TEST_F(FontLayout, WidthGrowsWithTextSizeAndWeight) {
  EXPECT_LT(Width("a"), Width("ab"));
  EXPECT_LT(Width("ab"), Width("abc"));
  EXPECT_LT(Width("iii"), Width("WWW"));  // proportional, not fixed width
  EXPECT_LT(Width("Damage"), Width("Damage", 48));
  EXPECT_LT(Width("Damage"), Width("<b>Damage</b>"));
  EXPECT_LT(Width("x"), Width("  x"));
}

TEST_F(FontLayout, MeasuringReadsTheGlyphCache) {
  TextLayoutSettings s;
  LayoutText("hello", s, fonts());
  EXPECT_EQ(fonts().cachedGlyphCount(), 4u);  // h, e, l, o
  LayoutText("hello <color=red>hello</color>", s, fonts());
  EXPECT_EQ(fonts().cachedGlyphCount(), 5u);  // the space is the only new glyph
  s.fontSize = 20;
  LayoutText("hello", s, fonts());
  EXPECT_EQ(fonts().cachedGlyphCount(), 9u);  // a new size is a new cache entry per glyph
}

TEST_F(FontLayout, BestFitShrinksAsTheBoxShrinks) {
  TextLayoutSettings s;
  s.bestFit = true;
  s.minFontSize = 8;
  s.maxFontSize = 60;
  s.boxHeight = 200;
  float previous = s.maxFontSize;
  for (float width : {600.0f, 300.0f, 150.0f, 60.0f}) {
    s.boxWidth = width;
    const TextLayout layout = LayoutText("Refresh the shop", s, fonts());
    EXPECT_TRUE(layout.fits) << width;
    EXPECT_LE(layout.preferredHeight, s.boxHeight);
    EXPECT_LE(layout.fontSize, previous) << width;
    previous = layout.fontSize;
    // one size up would not have fitted
    if (layout.fontSize < s.maxFontSize) {
      TextLayoutSettings bigger = s;
      bigger.bestFit = false;
      bigger.fontSize = layout.fontSize + 1;
      EXPECT_FALSE(LayoutText("Refresh the shop", bigger, fonts()).fits) << width;
    }
  }
  EXPECT_LT(previous, s.maxFontSize);
}

}  // namespace
}  // namespace engine
