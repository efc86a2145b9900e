#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

class SpriteLibraryTest : public ::testing::Test {
 protected:
  // A baker left set would serve the next test too, and the first one installed below holds
  // references to locals of its own test.
  void TearDown() override { SpriteLibrary::SetGlyphBaker(nullptr); }
  SpriteLibrary library;
};

TEST_F(SpriteLibraryTest, UnknownNameLogsOnceAndGivesTheMagentaStandIn) {
  LogCapture log;
  const auto a = library.Get("no_such_sprite");
  const auto b = library.Get("no_such_sprite");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->placeholder);
  EXPECT_EQ(a->image->pixel(0, 0)[0], 255);
  EXPECT_EQ(a->image->pixel(0, 0)[1], 0);
  EXPECT_EQ(a->image->pixel(0, 0)[2], 255);
  EXPECT_EQ(log.Count("no_such_sprite"), 1u);
  EXPECT_EQ(library.Find("no_such_sprite"), nullptr);
}

TEST_F(SpriteLibraryTest, GlyphsUseTheRegisteredBakerFittedToTheSpriteSize) {
  std::string askedText;
  int askedSize = 0;
  SpriteLibrary::SetGlyphBaker([&](std::string_view text, int size) {
    askedText = text;
    askedSize = size;
    Image drawn(size * 2, size);  // wider than asked: must be fitted, not cropped
    std::fill(drawn.rgba.begin(), drawn.rgba.end(), 255);
    return drawn;
  });
  SpriteDef def;
  def.name = "g";
  def.isGlyph = true;
  def.glyph = "\xF0\x9F\x90\x9D";
  def.width = def.height = 20;
  def.pixelsPerUnit = 10;
  library.Add(def);
  const auto sprite = library.Get("g");
  EXPECT_EQ(askedText, def.glyph);
  EXPECT_EQ(askedSize, 20);
  EXPECT_FALSE(sprite->placeholder);
  EXPECT_EQ(sprite->width(), 20);
  // The baker drew 40x20; fitted into 20x20 that becomes 20x10 in the middle, so row 10 is filled
  // while row 0 stays clear.
  EXPECT_EQ(sprite->image->pixel(10, 10)[3], 255);
  EXPECT_EQ(sprite->image->pixel(10, 0)[3], 0);
  // 20 pixels at 10 pixels per unit make 2 units a side.
  EXPECT_EQ(sprite->size(), (Vector2{2, 2}));

  // A baker that fails falls back to the stand-in circle with one warning.
  SpriteLibrary::SetGlyphBaker([](std::string_view, int) { return Image(); });
  LogCapture log;
  // Adding under the same name bakes again and replaces the sprite. The warning is counted before
  // any Get, so baking has to happen in Add.
  library.Add(def);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(library.Get("g")->image->pixel(10, 10)[3], 255);
  EXPECT_EQ(library.Get("g")->image->pixel(0, 0)[3], 0);
}

TEST_F(SpriteLibraryTest, ShippedTableBakesEverySprite) {
  LogCapture log;
  const int added = library.LoadTable(std::string(HUBLINE_SOURCE_DIR) + "/content/sprites.json");
  EXPECT_GT(added, 50);
  // Equal counts show that no entry replaced another of the same name.
  EXPECT_EQ(library.size(), static_cast<size_t>(added));
  EXPECT_TRUE(log.lines().empty());
  for (const std::string& name : library.Names()) {
    const auto sprite = library.Get(name);
    ASSERT_FALSE(sprite->image->empty()) << name;
    // Every picture has something in it.
    int opaque = 0;
    // Pixels are four bytes with alpha last, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < sprite->image->rgba.size(); i += 4) opaque += sprite->image->rgba[i] > 0;
    EXPECT_GT(opaque, 0) << name;
  }
  const auto panel = library.Get("ui_panel");
  EXPECT_TRUE(panel->border.any());
  EXPECT_EQ(panel->localBounds().center(), (Vector2{0, 0}));
}

TEST_F(SpriteLibraryTest, LocalBoundsFollowThePivot) {
  library.AddPicture("bottom", Image(20, 10), 10, {0.5f, 0});
  // 20x10 pixels at 10 per unit are 2x1 units. A pivot at half the width and at the bottom puts x
  // from -1 to 1 and y from 0 to 1.
  const Rect b = library.Get("bottom")->localBounds();
  EXPECT_FLOAT_EQ(b.xMin(), -1);
  EXPECT_FLOAT_EQ(b.yMin(), 0);
  EXPECT_FLOAT_EQ(b.yMax(), 1);
  LogCapture log;
  // An empty picture and a zero scale are both refused: the caller gets a placeholder, one line is
  // logged for each, and nothing is stored.
  EXPECT_TRUE(library.AddPicture("bad", Image(), 10)->placeholder);
  EXPECT_TRUE(library.AddPicture("bad", Image(2, 2), 0)->placeholder);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_FALSE(library.Contains("bad"));
}

TEST(TextureCacheTest, MakesATextureOncePerPictureAndRenewsReplacedOnes) {
  NullRenderBackend backend(8, 8);
  SpriteLibrary library;
  library.AddPicture("s", Image(4, 4), 4);
  {
    // The inner scope ends the cache while the backend still lives, so the textures it gives back
    // can be counted.
    TextureCache cache(backend);
    const TextureId first = cache.Get(*library.Get("s"));
    EXPECT_NE(first, kNoTexture);
    EXPECT_EQ(cache.Get(*library.Get("s")), first);
    library.AddPicture("s", Image(8, 8), 4);  // same name, new picture
    const TextureId second = cache.Get(*library.Get("s"));
    EXPECT_NE(second, first);
    EXPECT_FALSE(backend.HasTexture(first));
    EXPECT_EQ(backend.textureCount(), 1u);
  }
  EXPECT_EQ(backend.textureCount(), 0u);  // the cache gives its textures back
}

}  // namespace
}  // namespace engine
