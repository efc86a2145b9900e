/*
 * Checks how a sprite reference, an index paired with a name, is looked up in a sheet, and how a
 * sheet is loaded from JSON. The file tests write each body to one shared path_ and pass that path
 * to Load.
 */
#include "engine/text/inline_sprite_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

namespace engine {
namespace {

TEST(InlineSpriteSheet, ResolvesByIndexAndByName) {
  const InlineSpriteSheet sheet({"coin", "ability_icon_speed"});
  EXPECT_EQ(sheet.Resolve({0, ""}), "coin");
  EXPECT_EQ(sheet.Resolve({1, ""}), "ability_icon_speed");
  EXPECT_EQ(sheet.Resolve({-1, "ability_icon_speed"}), "ability_icon_speed");
  // Two names make 0 and 1 the valid indexes, so 2 is one past the end. Index -1 leaves the choice
  // to the name, and an empty or unlisted name gives nullopt.
  EXPECT_EQ(sheet.Resolve({2, ""}), std::nullopt);
  EXPECT_EQ(sheet.Resolve({-1, ""}), std::nullopt);
  EXPECT_EQ(sheet.Resolve({-1, "gem"}), std::nullopt);
}

class InlineSpriteSheetFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& body) {
    // The temporary stream closes at the end of this statement, so the body is on disk before Load
    // opens it; opening also truncates the previous case's text.
    std::ofstream(path_) << body;
    return path_.string();
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::filesystem::path path_ = hubline::testing::FilePath("inline_sprites.json");
};

TEST_F(InlineSpriteSheetFile, LoadsTheListInOrder) {
  const auto sheet = InlineSpriteSheet::Load(Write(R"({"sprites": ["coin", "gem"]})"));
  EXPECT_EQ(sheet.names(), (std::vector<std::string>{"coin", "gem"}));
}

TEST_F(InlineSpriteSheetFile, BadFilesGiveAnEmptySheetAndNameTheProblem) {
  struct Case {
    const char* body;
    const char* problem;
  };
  const Case cases[] = {
      {"{\"sprites\": [\"coin\"", "not valid JSON"},
      {"[\"coin\"]", "\"sprites\" is missing"},
      {"{\"sprites\": \"coin\"}", "\"sprites\" must be a list"},
      {"{\"sprites\": [\"coin\", 3]}", "\"sprites[1]\" must be a non-empty name"},
      {"{\"sprites\": [\"\"]}", "\"sprites[0]\" must be a non-empty name"},
      {"{\"sprites\": [\"coin\", \"coin\"]}", "\"sprites[1]\" repeats \"coin\""},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps the count of one line from including earlier cases.
    LogCapture log;
    const auto sheet = InlineSpriteSheet::Load(Write(c.body));
    // One bad entry empties the whole sheet: "coin" is not kept when the 3 after it is refused.
    EXPECT_TRUE(sheet.names().empty()) << c.body;
    ASSERT_EQ(log.lines().size(), 1u) << c.body;
    EXPECT_TRUE(log.Contains(c.problem)) << log.lines()[0];
    EXPECT_TRUE(log.Contains(path_.string())) << log.lines()[0];
  }
  LogCapture log;
  EXPECT_TRUE(InlineSpriteSheet::Load("/nonexistent/inline.json").names().empty());
  EXPECT_TRUE(log.Contains("cannot be read"));
}

}  // namespace
}  // namespace engine
