#include "engine/text/font_library.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "font_fixture.h"

namespace engine {
namespace {

using FontFiles = SystemFonts;

TEST_F(FontFiles, MissingFilesAreLoggedOnceAndFallBack) {
  const FontPaths system = FontPaths::SystemDefaults();
  {
    // no bold file: bold text still measures, from the thickened regular face
    LogCapture log;
    FontLibrary fonts({system.regular, "/nonexistent/bold.ttf", ""});
    if (!fonts.hasTextFont()) GTEST_SKIP() << "no text font installed";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/bold.ttf"));
    EXPECT_GT(fonts.Advance(true, 32, U'W'), 0);
    EXPECT_NE(fonts.Bitmap(true, 32, U'W'), nullptr);
    EXPECT_FALSE(fonts.hasEmojiFont());
  }
  {
    // nothing at all: one line per missing file and one saying text has fixed widths
    LogCapture log;
    FontLibrary fonts({"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttf"});
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.Contains("fixed widths"));
    EXPECT_FALSE(fonts.hasTextFont());
    EXPECT_EQ(fonts.Advance(false, 10, U'W'), 6);
    EXPECT_EQ(fonts.Advance(false, 10, U'i'), 6);
    EXPECT_EQ(fonts.Metrics(false, 10).lineHeight, 10);
    EXPECT_EQ(fonts.Bitmap(false, 10, U'W'), nullptr);
  }
}

TEST_F(FontFiles, MetricsAndGlyphsMatchTheFace) {
  if (!fonts().hasTextFont()) GTEST_SKIP() << "no text font installed";
  const FontMetrics m = fonts().Metrics(false, 32);
  EXPECT_GT(m.ascent, m.descent);
  EXPECT_GE(m.lineHeight, m.ascent + m.descent);
  EXPECT_GT(fonts().Metrics(false, 64).lineHeight, m.lineHeight);
  // a glyph's bitmap spans the line box so it can be drawn at the line top
  const GlyphBitmap* w = fonts().Bitmap(false, 32, U'W');
  ASSERT_NE(w, nullptr);
  EXPECT_GE(w->height, m.ascent + m.descent);
  EXPECT_EQ(fonts().Bitmap(false, 32, U' '), nullptr);  // nothing to draw, still an advance
  EXPECT_GT(fonts().Advance(false, 32, U' '), 0);
  // sizes out of range are clamped, not passed to the font engine
  EXPECT_EQ(fonts().Metrics(false, 0).lineHeight, fonts().Metrics(false, 1).lineHeight);
  EXPECT_EQ(fonts().Metrics(false, 100000).lineHeight,
            fonts().Metrics(false, FontLibrary::kMaxPixelSize).lineHeight);
}

TEST(TextSystemLifetime, RestartsAndMeasuresWhenStopped) {
  ASSERT_TRUE(TextSystem::Init());
  EXPECT_TRUE(TextSystem::Init());  // a second start is harmless
  TextSystem::Shutdown();
  EXPECT_FALSE(TextSystem::IsInitialized());
  EXPECT_FALSE(TextSystem::Fonts().hasTextFont());
  EXPECT_GT(TextSystem::Fonts().Advance(false, 20, U'a'), 0);  // fixed widths while stopped
  ASSERT_TRUE(TextSystem::Init());
  EXPECT_EQ(TextSystem::Fonts().hasTextFont(),
            FontLibrary(FontPaths::SystemDefaults()).hasTextFont());
}

}  // namespace
}  // namespace engine
