/*
 * Runs the storage layer against real files: whole-file writes and reads, moving a bad file to a
 * spare name, the integer preference store, and dates packed into 64 bits. The file tests build
 * their paths under folder_ from the fixture, plant a state with std::ofstream or std::filesystem,
 * call the engine, and then look at what is on disk. The date test touches no files, so it does
 * without the fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/date_time.h"
#include "engine/storage/file_io.h"
#include "engine/storage/preference_store.h"
#include "tests/engine/storage/data_folder_fixture.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST_F(StorageFolderTest, AtomicWriteReplacesWholeFileAndReadsBack) {
  std::string path = folder_ + "/a.dat";
  EXPECT_FALSE(engine::FileExists(path));
  EXPECT_EQ(engine::ReadWholeFile(path, 100).status, engine::ReadFileStatus::Missing);
  ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("a much longer first content")));
  // Shorter than the first content on purpose: a write over the old bytes without truncating would
  // leave their tail and fail the comparison below.
  ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes("short"), engine::SyncMode::NoSync));
  auto read = engine::ReadWholeFile(path, 100);
  ASSERT_EQ(read.status, engine::ReadFileStatus::Ok);
  EXPECT_EQ(read.bytes, Bytes("short"));
  EXPECT_FALSE(engine::FileExists(path + ".tmp"));
  // "short" is 5 bytes, so a limit of 4 is one too few, and the read reports TooLarge instead of
  // handing back a cut-off file.
  EXPECT_EQ(engine::ReadWholeFile(path, 4).status, engine::ReadFileStatus::TooLarge);
  EXPECT_FALSE(engine::FileExists(folder_));  // a folder is not a file
}

TEST_F(StorageFolderTest, SetAsideCopiesNeverReplaceEarlierOnesAndTheOldestGoesPastTheLimit) {
  const std::string path = folder_ + "/p.dat";
  auto text = [](const std::string& file) {
    auto read = engine::ReadWholeFile(file, 100);
    return std::string(read.bytes.begin(), read.bytes.end());
  };
  // Name expected for copy i: 0 gives p.dat.bad, 1 gives p.dat.bad.1, and so on.
  auto name = [&](int i) {
    std::string aside = path + ".bad";
    if (i > 0) aside.append(".").append(std::to_string(i));
    return aside;
  };
  // Two rounds more than there are names, each with its own text, so the contents show which
  // copies survived.
  for (int run = 0; run < engine::kSetAsideCopies + 2; ++run) {
    std::ofstream(path) << "run " << run;
    auto aside = engine::MoveFileAside(path, "test");
    ASSERT_TRUE(aside) << run;
    EXPECT_FALSE(engine::FileExists(path));
    if (run < engine::kSetAsideCopies) {
      EXPECT_EQ(*aside, name(run));
    }
  }
  // The two oldest went; the rest kept their order, the newest at the highest name.
  for (int i = 0; i < engine::kSetAsideCopies; ++i) {
    // Each extra round drops one copy and the others end up one name lower, so p.dat.bad finishes
    // with "run 2".
    EXPECT_EQ(text(name(i)), "run " + std::to_string(i + 2)) << name(i);
  }
  EXPECT_FALSE(std::filesystem::exists(name(engine::kSetAsideCopies)));
}

TEST_F(StorageFolderTest, ThingsThatAreNotFilesNeverBlockASaveOrASetAside) {
  namespace fs = std::filesystem;
  const std::string path = folder_ + "/p.dat";
  const std::string outside = folder_ + "/outside.txt";
  struct Case {
    const char* name;
    std::function<void()> block;
  };
  const Case cases[] = {
      {"empty folder at the temporary", [&] { fs::create_directory(path + ".tmp"); }},
      {"full folder at the temporary",
       [&] {
         fs::create_directory(path + ".tmp");
         std::ofstream(path + ".tmp/keep") << "x";
       }},
      {"link at the temporary", [&] { fs::create_symlink(outside, path + ".tmp"); }},
      {"dangling link at the temporary",
       [&] { fs::create_symlink(folder_ + "/nowhere", path + ".tmp"); }},
  };
  for (const Case& c : cases) {
    // remove_all deletes a link itself and not its target, and also clears a full folder, so each
    // case starts with the temporary name free.
    fs::remove_all(path + ".tmp");
    std::ofstream(outside) << "not ours";
    c.block();
    ASSERT_TRUE(engine::WriteFileAtomically(path, Bytes(c.name), engine::SyncMode::NoSync))
        << c.name;
    EXPECT_EQ(engine::ReadWholeFile(path, 100).bytes, Bytes(c.name)) << c.name;
    // A write that followed the link at the temporary name would have changed this text; the
    // dangling link would have created "nowhere" instead.
    EXPECT_EQ(engine::ReadWholeFile(outside, 100).bytes, Bytes("not ours")) << c.name;
    EXPECT_FALSE(fs::exists(folder_ + "/nowhere")) << c.name;
    // Looks for ".tmp-" anywhere in the full path, so folder_ itself must not contain that text.
    // The planted ".tmp" entry does not match.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos)
          << c.name << ": a temporary was left behind";
    }
  }

  // A folder and a link where the set-aside copies go are passed over, never replaced.
  fs::create_directory(path + ".bad");
  std::ofstream(path + ".bad/inside") << "x";
  fs::create_symlink(outside, path + ".bad.1");
  std::ofstream(path) << "bad content";
  // The folder holds .bad and the link holds .bad.1, so the first free name is .bad.2.
  auto aside = engine::MoveFileAside(path, "test");
  ASSERT_TRUE(aside);
  EXPECT_EQ(*aside, path + ".bad.2");
  EXPECT_EQ(engine::ReadWholeFile(*aside, 100).bytes, Bytes("bad content"));
  EXPECT_TRUE(fs::is_directory(path + ".bad"));
  EXPECT_EQ(engine::ReadWholeFile(outside, 100).bytes, Bytes("not ours"));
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

  // Set again because the Reload above threw the first values away; this time Save comes before
  // Reload.
  PreferenceStore::SetInt("alreadyShowed 3", 1);
  PreferenceStore::SetInt("Current Mission", 2147483647);
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("alreadyShowed 3"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Current Mission"), 2147483647);
  EXPECT_FALSE(PreferenceStore::HasKey("gone"));
}

TEST_F(StorageFolderTest, BrokenPreferenceFileStartsEmptyWithOneLine) {
  // Each text fails at a different depth: no JSON at all, a list instead of an object, a string
  // value, and 4294967296 (2 to the 32nd), which does not fit 32 bits.
  for (const char* text : {"not json", "[1, 2]", R"({"a": "x"})", R"({"a": 4294967296})"}) {
    std::ofstream(engine::PreferenceStore::FilePath()) << text;
    engine::PreferenceStore::Reload();
    // The capture starts after Reload, so the one line counted must come from HasKey: the file is
    // read on first use, not by Reload.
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
  // The kind sits in the top two bits, above the ticks; Utc is 1 there.
  EXPECT_EQ(y2k->ToBits() >> 62, 1u);
  EXPECT_FALSE(engine::DateTime::FromCivil(2023, 2, 29, 0, 0, 0, engine::DateTimeKind::Local));
  EXPECT_TRUE(engine::DateTime::FromCivil(2024, 2, 29, 0, 0, 0, engine::DateTimeKind::Local));
  EXPECT_EQ(engine::DateTime::MinValue().ToBits(), 0u);
  EXPECT_FALSE(engine::DateTime::FromBits(engine::DateTime::kMaxTicks + 1));
  // Both kind bits set with 5 ticks below them: this pattern is accepted and reads back as Local.
  auto ambiguous = engine::DateTime::FromBits((3ull << 62) | 5);
  ASSERT_TRUE(ambiguous);
  EXPECT_EQ(ambiguous->kind, engine::DateTimeKind::Local);
  engine::DateTime now = engine::DateTime::Now();
  EXPECT_EQ(now.kind, engine::DateTimeKind::Local);
  EXPECT_GT(now, *y2k);
}

}  // namespace
