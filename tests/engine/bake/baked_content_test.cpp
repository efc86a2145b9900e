// Baked content: a part is found in the build tree only while it matches the content, else in
// the cache folder keyed by the content's fingerprint; baking writes a complete part with its
// stamp; and the build's own bake holds every sprite and sound of the shipped content.
#include "engine/bake/baked_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip_library.h"
#include "engine/base/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_table.h"
#include "tests/fixtures/test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bakes two tiny content tables, sprites and sounds, in a scratch folder and checks when FindBaked
// accepts the result. The fixture writes the tables and points the cache at the same scratch
// folder, so lookups move between a build tree, the cache and nothing as the content changes.
// Another test compares baked pixels and samples with ones made directly from the same tables. The
// last test leaves the fixture aside and checks the real build tree against the shipped content.
constexpr const char* kSprites = R"({"sprites": [
  {"name": "dot", "shape": "circle", "size": 24, "fill": "#FF8800"},
  {"name": "panel", "shape": "roundedRect", "size": [40, 20], "radius": 6, "fill": "#224466",
   "border": [6, 6, 6, 6]}]})";
constexpr const char* kSounds = R"({"sounds": {
  "Click": {"volume": 0.5, "layers": [{"wave": "square", "note": "C5", "duration": 0.03}]}}})";

// Start only begins the load, so Wait must come before the sprites are taken. A load that cannot
// start gives an empty map, which the callers' size and name checks then report.
SpriteMap ReadAtlas(const std::string& dir) {
  SpriteAtlasLoad load;
  if (!load.Start(dir)) return {};
  load.Wait();
  return load.sprites();
}

class BakedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = hubline::testing::FreshFolder("bake");
    fs::remove_all(root);
    fs::create_directories(root / "content" / "audio");
    content = (root / "content").string();
    std::ofstream(root / "content" / "sprites.json") << kSprites;
    std::ofstream(root / "content" / "audio" / "sounds.json") << kSounds;
    // The old value is copied into a string before setenv, since the pointer from getenv may not
    // survive the change. hadCache tells a variable that was unset from one set to an empty
    // string, so TearDown can restore either.
    const char* old = std::getenv("XDG_CACHE_HOME");
    oldCache = old ? old : "";
    hadCache = old != nullptr;
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  }
  void TearDown() override {
    if (hadCache) {
      ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
    } else {
      ::unsetenv("XDG_CACHE_HOME");
    }
    fs::remove_all(root);
  }
  fs::path root;
  std::string content, oldCache;
  bool hadCache = false;
};

TEST_F(BakedContentTest, PartsAreFoundOnlyWhileTheyMatchTheContent) {
  const std::string tree = (root / "build-baked").string();
  EXPECT_EQ(FindBaked(BakedPart::Sounds, content, tree), "") << "nothing baked yet";
  ASSERT_TRUE(BakePart(BakedPart::Sounds, content, tree + "/sounds"));
  ASSERT_TRUE(BakePart(BakedPart::Sprites, content, tree + "/sprites"));
  EXPECT_EQ(FindBaked(BakedPart::Sounds, content, tree), tree + "/sounds");
  EXPECT_EQ(FindBaked(BakedPart::Sprites, content, tree), tree + "/sprites");
  // Looks at the folder that holds the parts, where a leftover temporary would stand beside the
  // finished ones.
  for (const auto& entry : fs::directory_iterator(root / "build-baked")) {
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "no temporary left";
  }

  // The sounds change: the build tree's copy is stale, the sprites' copy still holds.
  const std::string before = BakedFingerprint(BakedPart::Sounds, content);
  // One trailing space leaves the JSON's meaning alone but changes its text, and that is enough to
  // change the fingerprint and make the baked sounds stale.
  std::ofstream(root / "content" / "audio" / "sounds.json") << std::string(kSounds) + " ";
  const std::string after = BakedFingerprint(BakedPart::Sounds, content);
  EXPECT_NE(before, after);
  EXPECT_EQ(FindBaked(BakedPart::Sounds, content, tree), "");
  EXPECT_EQ(FindBaked(BakedPart::Sprites, content, tree), tree + "/sprites");

  // Made once into the cache, it is found there, from any build tree or none.
  const std::string cached = CacheBakedDir(BakedPart::Sounds, after);
  // rfind with position 0 matches only at the start, so this checks that the path begins with the
  // scratch cache folder.
  EXPECT_EQ(cached.rfind((root / "cache" / "hubline").string(), 0), 0u) << cached;
  ASSERT_TRUE(BakePart(BakedPart::Sounds, content, cached));
  // The tree still holds the stale sounds, so the search has to pass over them and go on to the
  // cache.
  EXPECT_EQ(FindBaked(BakedPart::Sounds, content, tree), cached);
  EXPECT_EQ(FindBaked(BakedPart::Sounds, content, ""), cached);

  // No content at all: nothing to find, and a bake refuses with one error.
  fs::remove(root / "content" / "audio" / "sounds.json");
  // Without its source file a part has an empty fingerprint, and FindBaked returns nothing even
  // though baked copies still lie in both the tree and the cache.
  EXPECT_EQ(BakedFingerprint(BakedPart::Sounds, content), "");
  EXPECT_EQ(FindBaked(BakedPart::Sounds, content, tree), "");
  // Starts after the lookups above, so the single line counted comes from the refused bake.
  LogCapture log;
  EXPECT_FALSE(BakePart(BakedPart::Sounds, content, cached));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(BakedContentTest, BakedPartsHoldWhatTheContentMakes) {
  const std::string out = (root / "out").string();
  ASSERT_TRUE(BakePart(BakedPart::Sprites, content, out + "/sprites"));
  ASSERT_TRUE(BakePart(BakedPart::Sounds, content, out + "/sounds"));
  SpriteMap sprites = ReadAtlas(out + "/sprites");
  ASSERT_EQ(sprites.size(), 2u);
  // The expected pixels are drawn afresh from the same table, so packing into the atlas and
  // reading back must keep each sprite's bytes exactly.
  for (const SpriteDef& def : ParseSpriteTable(kSprites, "sprites.json")) {
    EXPECT_EQ(sprites.at(def.name)->image->rgba, SpriteLibrary::Bake(def).rgba) << def.name;
  }
  EXPECT_EQ(sprites.at("panel")->border.left, 6);
  const AudioClipLibrary sounds = AudioClipLibrary::LoadBaked(out + "/sounds", true);
  const AudioClipLibrary made = AudioClipLibrary::LoadText(kSounds, "sounds.json");
  ASSERT_NE(sounds.clip("Click"), nullptr);
  EXPECT_EQ(sounds.clip("Click")->samples(), made.clip("Click")->samples());
}

// Uses no fixture, so the cache variable keeps its real value. A match found in the user's cache
// would not pass: both paths must lie in the build tree.
TEST(BuildBakeTest, TheBuildTreeHoldsEverySpriteAndSoundOfTheShippedContent) {
  const std::string shipped = std::string(HUBLINE_SOURCE_DIR) + "/content";
  const std::string sprites = FindBaked(BakedPart::Sprites, shipped);
  const std::string sounds = FindBaked(BakedPart::Sounds, shipped);
  ASSERT_EQ(sprites, BuildTreeBakedDir() + "/sprites") << "the build bakes the content";
  ASSERT_EQ(sounds, BuildTreeBakedDir() + "/sounds");
  SpriteMap baked = ReadAtlas(sprites);
  for (const SpriteDef& def : LoadSpriteTable(shipped + "/sprites.json")) {
    // Stops here if a sprite is absent, because at() on the next line would throw.
    ASSERT_TRUE(baked.contains(def.name)) << def.name;
    EXPECT_EQ(baked.at(def.name)->width(), def.width) << def.name;
  }
  // Names are enough for this comparison, so the samples are not read.
  const AudioClipLibrary bakedSounds = AudioClipLibrary::LoadBaked(sounds, false);
  EXPECT_EQ(bakedSounds.names(),
            AudioClipLibrary::LoadNamesOnly(shipped + "/audio/sounds.json").names());
}

}  // namespace
}  // namespace engine
