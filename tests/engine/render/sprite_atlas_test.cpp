// Baked sprite atlases: what is written reads back pixel for pixel with its placement facts,
// whatever the sizes (pages fill and new ones start); a broken index gives no sprites and a
// broken page gives stand-ins, each with one error; sprites are there before their pixels,
// which are read when first asked for.
#include "engine/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/render/painter.h"
#include "engine/render/png_io.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"
#include "tests/fixtures/test_folder.h"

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

// The sprites of an atlas folder with their pictures; empty when it cannot be started.
SpriteMap ReadAtlas(const std::string& dir) {
  SpriteAtlasLoad load;
  if (!load.Start(dir)) return {};
  load.Wait();
  return load.sprites();
}

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = hubline::testing::FreshFolder("atlas").string();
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
      sprites.push_back(Made(std::string("s").append(std::to_string(seed)), wh[0], wh[1], seed));
      ++seed;
    }
  }
  ASSERT_TRUE(WriteSpriteAtlas(sprites, dir));
  EXPECT_TRUE(fs::exists(dir + "/sprites-1.png")) << "more than one page";
  SpriteMap read = ReadAtlas(dir);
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

TEST_F(SpriteAtlasTest, StoredPngsReadBackExactlyAtAnySize) {
  // Sizes around the 65535-byte block limit of stored deflate blocks, and a single pixel.
  for (const auto& [w, h] : {std::pair{1, 1}, {16383, 1}, {16384, 1}, {128, 128}, {301, 219}}) {
    const Image want = *Made("p", w, h, 7)->image;
    ASSERT_TRUE(SaveStoredPng(want, dir + "/p.png"));
    const Image got = LoadPng(dir + "/p.png");
    ASSERT_EQ(got.width, w);
    ASSERT_EQ(got.height, h);
    EXPECT_EQ(got.rgba, want.rgba) << w << "x" << h;
    const std::optional<Image> copied = ReadStoredPng(dir + "/p.png");
    ASSERT_TRUE(copied) << w << "x" << h;
    EXPECT_EQ(copied->rgba, want.rgba) << w << "x" << h;
  }
  // A compressed PNG is not for the copying reader, nor is a cut one; LoadPng reads the former.
  const Image want = *Made("p", 40, 30, 3)->image;
  ASSERT_TRUE(SavePng(want, dir + "/z.png"));
  EXPECT_FALSE(ReadStoredPng(dir + "/z.png"));
  EXPECT_EQ(LoadPng(dir + "/z.png").rgba, want.rgba);
  ASSERT_TRUE(SaveStoredPng(want, dir + "/s.png"));
  const auto size = fs::file_size(dir + "/s.png");
  fs::resize_file(dir + "/s.png", size / 2);
  EXPECT_FALSE(ReadStoredPng(dir + "/s.png"));
  EXPECT_FALSE(ReadStoredPng(dir + "/none.png"));
}

TEST_F(SpriteAtlasTest, BrokenFoldersGiveNoSpritesOrStandInsAndOneError) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    bool standIns;  // the index held: the sprites are there, drawn as stand-ins
  };
  const std::string index = dir + "/" + kSpriteAtlasIndex;
  const Case cases[] = {
      {"no index", [&] { fs::remove(index); }, false},
      {"index not JSON", [&] { std::ofstream(index) << "{nope"; }, false},
      {"field missing",
       [&] {
         std::ofstream(index) << R"({"pages":["sprites-0.png"],"sprites":[{"name":"a","page":0}]})";
       },
       false},
      {"page out of range",
       [&] {
         std::ofstream(index) << R"({"pages":[],"sprites":[{"name":"a","page":0,"rect":[0,0,8,8],)"
                              << R"("pixelsPerUnit":1,"pivot":[0,0],"border":[0,0,0,0],)"
                              << R"("placeholder":false}]})";
       },
       false},
      {"page missing", [&] { fs::remove(dir + "/sprites-0.png"); }, true},
      {"page not a picture", [&] { std::ofstream(dir + "/sprites-0.png") << "not a png"; }, true},
      {"rect outside the page",
       [&] {
         std::ofstream(index) << R"({"pages":["sprites-0.png"],"sprites":[{"name":"a","page":0,)"
                              << R"("rect":[500,4,20,8],"pixelsPerUnit":1,"pivot":[0,0],)"
                              << R"("border":[0,0,0,0],"placeholder":false}]})";
       },
       true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteSpriteAtlas({Made("a", 8, 8, 1)}, dir));
    c.breakIt();
    LogCapture log;
    const SpriteMap read = ReadAtlas(dir);
    EXPECT_EQ(log.lines().size(), 1u) << c.what;
    if (!c.standIns) {
      EXPECT_TRUE(read.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(read.size(), 1u) << c.what;
    const Image& picture = *read.at("a")->image;
    ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(picture.width) * picture.height * 4);
    EXPECT_EQ(picture.pixel(0, 0)[0], 255) << c.what << ": magenta";
    EXPECT_EQ(picture.pixel(0, 0)[1], 0) << c.what;
  }
}

TEST_F(SpriteAtlasTest, TheLibraryHasTheSpritesAtOnceAndTheirPixelsOnceWaitedFor) {
  ASSERT_TRUE(WriteSpriteAtlas({Made("a", 8, 8, 1), Made("b", 4, 4, 2)}, dir));
  SpriteLibrary library;
  ASSERT_TRUE(library.LoadAtlasAsync(dir));
  // Sizes and names are there at once; the pixels once the pictures are waited for.
  ASSERT_NE(library.Find("a"), nullptr);
  EXPECT_EQ(library.Find("a")->width(), 8);
  Image own(3, 3);
  library.AddPicture("b", own, 10);
  EXPECT_EQ(library.Find("b")->width(), 3) << "added after the atlas: it wins";
  EXPECT_EQ(library.size(), 2u);
  WaitForAtlasPictures();
  EXPECT_EQ(library.Find("a")->image->rgba, Made("a", 8, 8, 1)->image->rgba);
  EXPECT_FALSE(library.LoadAtlasAsync(dir + "/nowhere"));
  EXPECT_EQ(library.size(), 2u) << "a folder without an index adds nothing";
}

TEST_F(SpriteAtlasTest, PixelsAreReadWhenFirstAskedForAndCanBeLetGoAndReadAgain) {
  ASSERT_TRUE(
      WriteSpriteAtlas({Made("a", 8, 8, 1), Made("b", 300, 200, 2), Made("c", 5, 9, 3)}, dir));
  SpriteLibrary library;
  ASSERT_TRUE(library.LoadAtlasAsync(dir));
  const Image& a = *library.Find("a")->image;
  const Image& b = *library.Find("b")->image;
  EXPECT_TRUE(a.rgba.empty() && b.rgba.empty()) << "nothing read before it is asked for";
  EXPECT_FALSE(a.empty()) << "the size is known at once";

  FillAtlasPicture(b);
  EXPECT_EQ(b.rgba, Made("b", 300, 200, 2)->image->rgba);
  EXPECT_TRUE(a.rgba.empty()) << "only the picture asked for";

  ReleaseAtlasPicture(b);
  EXPECT_TRUE(b.rgba.empty());
  FillAtlasPicture(b);
  EXPECT_EQ(b.rgba, Made("b", 300, 200, 2)->image->rgba) << "read again after letting go";

  // A picture of anyone else is never touched.
  const Image own = *Made("own", 4, 4, 9)->image;
  ReleaseAtlasPicture(own);
  EXPECT_EQ(own.rgba, Made("own", 4, 4, 9)->image->rgba);

  // The sprites outlive the library's load: their pixels still come.
  const std::shared_ptr<const Sprite> c = library.Find("c");
  library.Clear();
  ASSERT_TRUE(library.LoadAtlasAsync(dir));
  FillAtlasPicture(*c->image);
  EXPECT_EQ(c->image->rgba, Made("c", 5, 9, 3)->image->rgba);
}

TEST_F(SpriteAtlasTest, ATextureHoldsTheOnlyCopyAndIsMadeAgainFromThePage) {
  ASSERT_TRUE(WriteSpriteAtlas({Made("a", 8, 8, 1)}, dir));
  SpriteLibrary library;
  ASSERT_TRUE(library.LoadAtlasAsync(dir));
  const std::shared_ptr<const Sprite> a = library.Find("a");
  auto backend = SdlRenderBackend::CreateHeadless(8, 8);
  ASSERT_NE(backend, nullptr);
  TextureCache cache(*backend);
  EXPECT_NE(cache.Get(*a), kNoTexture);
  EXPECT_TRUE(a->image->rgba.empty()) << "the texture has the pixels; the sprite lets its go";
  cache.Clear();  // a new backend, say: the texture is made again from the page
  const TextureId again = cache.Get(*a);
  ASSERT_NE(again, kNoTexture);
  // Drawn one texel to one pixel over black, the frame shows the sprite's own pixels.
  Painter painter(*backend);
  painter.BeginFrame(Color::black());
  const Vertex v[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 1}},
                       {{8, 0}, {255, 255, 255, 255}, {1, 1}},
                       {{8, 8}, {255, 255, 255, 255}, {1, 0}},
                       {{0, 8}, {255, 255, 255, 255}, {0, 0}}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  backend->DrawTriangles(again, v, quad);
  const Image frame = painter.ReadPixels();
  const Image want = *Made("a", 8, 8, 1)->image;
  for (int x = 0; x < 8; ++x) {
    const uint8_t* got = frame.pixel(x, 3);
    const uint8_t* w = want.pixel(x, 3);
    EXPECT_NEAR(got[0], w[0] * w[3] / 255, 2) << "x " << x;
    EXPECT_NEAR(got[1], w[1] * w[3] / 255, 2) << "x " << x;
  }
}

TEST_F(SpriteAtlasTest, ABrokenPageIsSaidOnceForAllItsSprites) {
  ASSERT_TRUE(WriteSpriteAtlas({Made("a", 8, 8, 1), Made("b", 4, 4, 2)}, dir));
  std::ofstream(dir + "/sprites-0.png") << "not a png";
  SpriteLibrary library;
  ASSERT_TRUE(library.LoadAtlasAsync(dir));
  LogCapture log;
  FillAtlasPicture(*library.Find("a")->image);
  FillAtlasPicture(*library.Find("b")->image);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(library.Find("b")->image->pixel(0, 0)[0], 255) << "magenta stand-in";
}

}  // namespace
}  // namespace engine
