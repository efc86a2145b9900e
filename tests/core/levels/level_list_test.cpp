// The world list of levels.json: names that would lead out of the levels folder are refused per
// entry (the world keeps its place), and a list too long to be content is refused whole.
#include "core/levels/level_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

namespace {

// The content path is process-wide state, so SetUp keeps the old value before pointing it at the
// test's folder and TearDown puts it back. The listed world files are never created: reading the
// list does not need them.
class LevelListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = hubline::testing::FreshFolder("levels").string();
    std::filesystem::create_directory(folder_ + "/levels");
    previous_ = engine::Application::contentPath();
    engine::Application::SetContentPath(folder_);
  }
  void TearDown() override {
    engine::Application::SetContentPath(previous_);
    std::filesystem::remove_all(folder_);
  }
  void WriteList(const std::string& json) {
    // The temporary stream closes at the end of the statement, so the JSON is on disk before
    // ReadLevelList opens it, and a second call replaces the first list.
    std::ofstream(folder_ + "/levels/levels.json") << json;
  }
  std::string folder_, previous_;
};

TEST_F(LevelListTest, OnlyPlainFileNamesOfTheLevelsFolderAreWorlds) {
  WriteList(R"({"levels": ["a.json", "../../outside.json", "/etc/hostname", "..", "", 7,
                           "sub/b.json", "c.json"]})");
  engine::LogCapture log;
  const LevelList list = ReadLevelList();
  EXPECT_TRUE(log.lines().empty()) << "broken entries are the caller's to log";
  ASSERT_EQ(list.worlds.size(), 8u) << "every entry keeps its world's place";
  EXPECT_EQ(list.worlds[0].path, folder_ + "/levels/a.json");
  EXPECT_EQ(list.worlds[7].path, folder_ + "/levels/c.json");
  // Entries 1 to 6 are the bad ones: paths that climb out, an absolute path, an empty name, a
  // number and a subfolder. Each has an empty path and its own problem text, so world 7 is still
  // c.json.
  for (size_t w = 1; w < 7; ++w) {
    EXPECT_TRUE(list.worlds[w].path.empty()) << w;
    EXPECT_NE(list.worlds[w].problem.find("levels.json: field 'levels[" + std::to_string(w) + "]'"),
              std::string::npos)
        << list.worlds[w].problem;
  }
}

TEST_F(LevelListTest, AListOfMoreWorldsThanTheLimitIsRefusedWithOneLine) {
  // The limit itself must still pass; one more is the first count refused. Repeating the same name
  // is no fault.
  for (size_t count : {kMaxListedWorlds, kMaxListedWorlds + 1, size_t{1000}}) {
    std::string json = R"({"levels": [)";
    for (size_t w = 0; w < count; ++w) json += (w ? ", " : "") + std::string("\"w.json\"");
    WriteList(json + "]}");
    engine::LogCapture log;
    const LevelList list = ReadLevelList();
    if (count <= kMaxListedWorlds) {
      EXPECT_EQ(list.worlds.size(), count);
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_TRUE(list.worlds.empty()) << count;
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.Contains("lists " + std::to_string(count) + " worlds")) << log.lines()[0];
    }
  }
}

TEST_F(LevelListTest, AnUnreadableListGivesNoWorldsAndOneLine) {
  // JSON that breaks off, a levels value that is not a list, and an object without levels.
  for (const char* json : {"{", R"({"levels": 3})", R"({"worlds": []})"}) {
    WriteList(json);
    engine::LogCapture log;
    EXPECT_TRUE(ReadLevelList().worlds.empty()) << json;
    ASSERT_EQ(log.lines().size(), 1u) << json;
    EXPECT_TRUE(log.Contains("levels.json")) << log.lines()[0];
  }
}

}  // namespace
