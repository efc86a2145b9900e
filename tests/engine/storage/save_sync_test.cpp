// What a save costs the disk: a file that already holds the bytes is left alone, a change
// replaces it whole, and a new file waits for the one sync of the batch.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/file_io.h"
#include "tests/fixtures/test_folder.h"

namespace {

class SaveSyncTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = hubline::testing::FreshFolder("save-sync").string(); }
  void TearDown() override {
    engine::FlushPendingSyncs();
    std::filesystem::remove_all(folder_);
  }
  static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
  static ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
  static std::string Text(const std::string& path) {
    auto read = engine::ReadWholeFile(path, 1000);
    return std::string(read.bytes.begin(), read.bytes.end());
  }
  std::string folder_;
};

TEST_F(SaveSyncTest, TheSameBytesLeaveTheFileAndOthersReplaceIt) {
  const std::string path = folder_ + "/s.dat";
  ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("first")));
  engine::FlushPendingSyncs();
  const ino_t first = Inode(path);
  ASSERT_NE(first, 0u);
  struct Case {
    const char* name;
    std::string bytes;
    bool replaced;
  };
  const Case cases[] = {
      {"the same bytes", "first", false},
      {"one byte more", "first!", true},
      {"as long, one byte changed", "firsT!", true},
      {"shorter", "fir", true},
      {"empty", "", true},
      {"empty again", "", false},
  };
  ino_t before = first;
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes(c.bytes))) << c.name;
    EXPECT_EQ(Text(path), c.bytes) << c.name;
    EXPECT_EQ(Inode(path) != before, c.replaced) << c.name;
    before = Inode(path);
  }
  EXPECT_FALSE(engine::FileExists(path + ".tmp"));
}

TEST_F(SaveSyncTest, ALinkWithTheSameBytesIsStillReplacedByAFile) {
  // Only a regular file counts as holding the bytes: a link is written over as before.
  const std::string target = folder_ + "/target.dat", path = folder_ + "/link.dat";
  ASSERT_TRUE(engine::WriteFileAtomically(target, Bytes("same")));
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
  ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("same")));
  EXPECT_TRUE(engine::FileExists(path));
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(SaveSyncTest, NewFilesAreWholeBeforeAndAfterTheirBatchSync) {
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) {
    paths.push_back(folder_ + "/new" + std::to_string(i) + ".dat");
    ASSERT_TRUE(engine::WriteFileAtomically(paths.back(),
                                            Bytes(std::string("n").append(std::to_string(i)))));
  }
  // One is rewritten and one goes before the flush: the flush copes with both.
  ASSERT_TRUE(engine::WriteFileAtomically(paths[1], Bytes("changed")));
  std::filesystem::remove(paths[2]);
  for (int i = 0; i < 6; ++i) {
    if (i == 2) continue;
    EXPECT_EQ(Text(paths[i]), i == 1 ? "changed" : std::string("n").append(std::to_string(i)));
  }
  engine::FlushPendingSyncs();
  engine::FlushPendingSyncs();  // nothing left: at once
  EXPECT_EQ(Text(paths[0]), "n0");
  EXPECT_FALSE(engine::FileExists(paths[2]));
}

}  // namespace
