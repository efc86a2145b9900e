// A content file that is not a plain, sound JSON file gives one line naming it, never an
// exception and never a read that waits. The alarm turns a blocking read into a failure.
#include "engine/content/content_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include "tests/fixtures/test_folder.h"

namespace engine::content {
namespace {

namespace fs = std::filesystem;

class ContentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(20);
    folder_ = hubline::testing::FreshFolder("content").string();
  }
  void TearDown() override {
    fs::remove_all(folder_);
    alarm(0);
  }
  std::string folder_;
};

TEST_F(ContentFileTest, WhatIsNotASoundFileGivesOneProblemNamingIt) {
  struct Case {
    const char* name;
    const char* problem;
  };
  fs::create_directory(folder_ + "/folder.json");
  ASSERT_EQ(mkfifo((folder_ + "/pipe.json").c_str(), 0644), 0);
  std::ofstream(folder_ + "/cut.json") << R"({"enemies": [{"size": 0.3)";
  std::ofstream(folder_ + "/empty.json");
  {
    // Sparse: no disk space, but larger than any content file may be.
    std::ofstream(folder_ + "/huge.json") << "{}";
    fs::resize_file(folder_ + "/huge.json", kMaxContentFileBytes + 1);
  }
  const Case cases[] = {
      {"folder.json", "cannot be read (not a regular file)"},
      {"pipe.json", "cannot be read (not a regular file)"},
      {"missing.json", "cannot be read (missing)"},
      {"huge.json", "cannot be read (file of"},
      {"cut.json", "not valid JSON (at byte "},
      {"empty.json", "not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::string path = folder_ + "/" + c.name;
    std::string problem;
    EXPECT_FALSE(ReadJsonFile(path, problem)) << c.name;
    EXPECT_EQ(problem.rfind(path + ": ", 0), 0u) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  std::ofstream(folder_ + "/good.json") << R"({"a": [1, 2]})";
  std::string problem;
  const std::optional<Json> good = ReadJsonFile(folder_ + "/good.json", problem);
  ASSERT_TRUE(good) << problem;
  EXPECT_EQ((*good)["a"][1], 2);
}

}  // namespace
}  // namespace engine::content
