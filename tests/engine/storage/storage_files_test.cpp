#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/date_time.h"
#include "engine/storage/file_io.h"
#include "engine/storage/preference_store.h"

namespace {

class StorageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hubline-storage-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(folder_);
    engine::PreferenceStore::Reload();
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath(previous_);
    engine::PreferenceStore::Reload();
    std::filesystem::remove_all(folder_);
  }
  std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
  std::string folder_, previous_;
};

TEST_F(StorageFolderTest, AtomicWriteReplacesWholeFileAndReadsBack) {
  std::string path = folder_ + "/a.dat";
  EXPECT_FALSE(engine::FileExists(path));
  EXPECT_EQ(engine::ReadWholeFile(path, 100).status, engine::ReadFileStatus::Missing);
  ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("a much longer first content")));
  ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("short"), engine::SyncMode::NoSync));
  auto read = engine::ReadWholeFile(path, 100);
  ASSERT_EQ(read.status, engine::ReadFileStatus::Ok);
  EXPECT_EQ(read.bytes, Bytes("short"));
  EXPECT_FALSE(engine::FileExists(path + ".tmp"));
  EXPECT_EQ(engine::ReadWholeFile(path, 4).status, engine::ReadFileStatus::TooLarge);
  EXPECT_FALSE(engine::FileExists(folder_));  // a folder is not a file
}

TEST_F(StorageFolderTest, PreferenceStoreKeepsIntegersAcrossSaveAndReload) {
  using engine::PreferenceStore;
  EXPECT_FALSE(PreferenceStore::HasKey("alreadyShowed 3"));
  EXPECT_EQ(PreferenceStore::GetInt("alreadyShowed 3", -4), -4);
  PreferenceStore::SetInt("alreadyShowed 3", 1);
  PreferenceStore::SetInt("Current Mission", 2147483647);
  PreferenceStore::SetInt("gone", 5);
  PreferenceStore::DeleteKey("gone");
  PreferenceStore::Reload();  // unsaved changes are dropped
  EXPECT_FALSE(PreferenceStore::HasKey("alreadyShowed 3"));

  PreferenceStore::SetInt("alreadyShowed 3", 1);
  PreferenceStore::SetInt("Current Mission", 2147483647);
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("alreadyShowed 3"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Current Mission"), 2147483647);
  EXPECT_FALSE(PreferenceStore::HasKey("gone"));
}

TEST_F(StorageFolderTest, BrokenPreferenceFileStartsEmptyWithOneLine) {
  for (const char* text : {"not json", "[1, 2]", R"({"a": "x"})", R"({"a": 4294967296})"}) {
    std::ofstream(engine::PreferenceStore::FilePath()) << text;
    engine::PreferenceStore::Reload();
    engine::LogCapture log;
    EXPECT_FALSE(engine::PreferenceStore::HasKey("a")) << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
}

TEST(DateTime, CivilDatesAndSavedBits) {
  // 2000-01-01 00:00 is 630822816000000000 ticks.
  auto y2k = engine::DateTime::FromCivil(2000, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
  ASSERT_TRUE(y2k);
  EXPECT_EQ(y2k->ticks, 630822816000000000);
  EXPECT_EQ(y2k->ToBits() >> 62, 1u);
  EXPECT_FALSE(engine::DateTime::FromCivil(2023, 2, 29, 0, 0, 0, engine::DateTimeKind::Local));
  EXPECT_TRUE(engine::DateTime::FromCivil(2024, 2, 29, 0, 0, 0, engine::DateTimeKind::Local));
  EXPECT_EQ(engine::DateTime::MinValue().ToBits(), 0u);
  EXPECT_FALSE(engine::DateTime::FromBits(engine::DateTime::kMaxTicks + 1));
  auto ambiguous = engine::DateTime::FromBits((3ull << 62) | 5);
  ASSERT_TRUE(ambiguous);
  EXPECT_EQ(ambiguous->kind, engine::DateTimeKind::Local);
  engine::DateTime now = engine::DateTime::Now();
  EXPECT_EQ(now.kind, engine::DateTimeKind::Local);
  EXPECT_GT(now, *y2k);
}

}  // namespace
