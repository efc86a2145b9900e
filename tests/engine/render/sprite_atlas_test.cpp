// Baked sprite atlases: what is written reads back pixel for pixel with its placement facts,
// whatever the sizes (pages fill and new ones start); a broken folder gives no sprites and
// one error, and pictures added while an atlas is read keep their own.
#include "engine/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/render/sprite_library.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const Sprite> Made(const std::string& name, int w, int h, uint8_t seed) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->pixel(x, y);
      p[0] = static_cast<uint8_t>(x + seed), p[1] = static_cast<uint8_t>(y * 3 + seed);
      p[2] = seed, p[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 40 + (x * y) % 216);
    }
  }
  s->image = image;
  s->pixelsPerUnit = 64 + seed;
  s->pivot = {0.25f, 0.75f};
  s->border = {1, 2, 3, 4};
  s->placeholder = seed % 2 == 1;
  return s;
}

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = (fs::temp_directory_path() / ("hubline-atlas-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(SpriteAtlasTest, WrittenSpritesReadBackExactlyAcrossSeveralPages) {
  // Sizes from one pixel to wider than a page, enough of them to need more than one page.
  std::vector<std::shared_ptr<const Sprite>> sprites;
  const int sizes[][2] = {{1, 1}, {128, 128}, {600, 40}, {37, 511}, {192, 192}, {96, 96}};
  uint8_t seed = 0;
  for (int copy = 0; copy < 4; ++copy) {
    for (const auto& wh : sizes) {
      sprites.push_back(Made("s" + std::to_string(seed), wh[0], wh[1], seed));
      ++seed;
    }
  }
  ASSERT_TRUE(WriteSpriteAtlas(sprites, dir));
  EXPECT_TRUE(fs::exists(dir + "/sprites-1.png")) << "more than one page";
  SpriteMap read = SpriteAtlasLoad::Start(dir).Get();
  ASSERT_EQ(read.size(), sprites.size());
  for (const auto& want : sprites) {
    const auto& got = read.at(want->name);
    ASSERT_EQ(got->width(), want->width()) << want->name;
    ASSERT_EQ(got->height(), want->height()) << want->name;
    EXPECT_EQ(got->image->rgba, want->image->rgba) << want->name;
    EXPECT_EQ(got->pixelsPerUnit, want->pixelsPerUnit);
    EXPECT_EQ(got->pivot.x, 0.25f);
    EXPECT_EQ(got->border.top, 4);
    EXPECT_EQ(got->placeholder, want->placeholder);
  }
}

TEST_F(SpriteAtlasTest, BrokenFoldersGiveNoSpritesAndOneError) {
  ASSERT_TRUE(WriteSpriteAtlas({Made("a", 8, 8, 1)}, dir));
  struct Case {
    const char* what;
    std::function<void()> breakIt;
  };
  const Case cases[] = {
      {"no index", [&] { fs::remove(dir + "/" + kSpriteAtlasIndex); }},
      {"index not JSON", [&] { std::ofstream(dir + "/" + kSpriteAtlasIndex) << "{nope"; }},
      {"page missing", [&] { fs::remove(dir + "/sprites-0.png"); }},
      {"page not a picture", [&] { std::ofstream(dir + "/sprites-0.png") << "not a png"; }},
      {"rect outside the page",
       [&] {
         std::ofstream(dir + "/" + kSpriteAtlasIndex)
             << R"({"pages":["sprites-0.png"],"sprites":[{"name":"a","page":0,)"
             << R"("rect":[4,4,8,8],"pixelsPerUnit":1,"pivot":[0,0],"border":[0,0,0,0],)"
             << R"("placeholder":false}]})";
       }},
      {"field missing",
       [&] {
         std::ofstream(dir + "/" + kSpriteAtlasIndex)
             << R"({"pages":["sprites-0.png"],"sprites":[{"name":"a","page":0}]})";
       }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteSpriteAtlas({Made("a", 8, 8, 1)}, dir));
    c.breakIt();
    LogCapture log;
    EXPECT_TRUE(SpriteAtlasLoad::Start(dir).Get().empty()) << c.what;
    EXPECT_EQ(log.lines().size(), 1u) << c.what;
  }
}

TEST_F(SpriteAtlasTest, TheLibraryWaitsForTheAtlasAndKeepsPicturesAddedMeanwhile) {
  ASSERT_TRUE(WriteSpriteAtlas({Made("a", 8, 8, 1), Made("b", 4, 4, 2)}, dir));
  SpriteLibrary library;
  library.LoadAtlasAsync(dir);
  Image own(3, 3);
  library.AddPicture("b", own, 10);
  ASSERT_NE(library.Find("a"), nullptr);
  EXPECT_EQ(library.Find("a")->width(), 8);
  EXPECT_EQ(library.Find("b")->width(), 3) << "added after the load began: it wins";
  EXPECT_EQ(library.size(), 2u);
}

}  // namespace
}  // namespace engine
