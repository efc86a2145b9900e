// The load path of the game state holder's records: files that are there but cannot be read,
// files that cannot be set aside, and hostile files, then the write-back of changed records.
#include "core/save/saved_records.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "engine/base/log.h"
#include "engine/storage/file_io.h"
#include "tests/core/save/save_test_support.h"

namespace {

namespace fs = std::filesystem;

// The tests walk this list to say which files are unreadable when no handle is free, which records
// to mark changed and which write counters to compare. The literal 6 in the SaveChanged
// expectation counts these entries, so the two must change together.
constexpr SaveFile kFiles[] = {SaveFile::Preference,    SaveFile::Economy,   SaveFile::Player,
                               SaveFile::GameStartTime, SaveFile::SkillTree, SaveFile::AmmoStation};

// Each test starts from an empty data folder and builds its own files there. Defaults() and
// WriteProgress() use values that differ on purpose, 20 coins against 98765 and world 0 against 7,
// so a single read tells whether a record came from its file or from the defaults.
class SavedRecordsTest : public DataFolderTest {
 protected:
  RecordDefaults Defaults() {
    RecordDefaults d;
    d.preference = [] { return PreferenceData(true, true, true); };
    d.economy = [] {
      EconomyData e;
      e.economyData.emplace();
      e.economyData->Set(ECONOMY_TYPE::COIN, 20);
      e.troopFragmentsData.emplace();
      return e;
    };
    d.player = [] {
      // currentWorldId is left as constructed, and the tests rely on it reading 0 here, against
      // the 7 that WriteProgress() saves.
      PlayerData p;
      p.InitializeData(std::vector<int32_t>{0, 1});
      return p;
    };
    return d;
  }
  // A player further on than a new one, in every file.
  void WriteProgress() {
    EconomyData e;
    e.economyData.emplace();
    e.economyData->Set(ECONOMY_TYPE::COIN, 98765);
    e.troopFragmentsData.emplace();
    PlayerData p;
    p.InitializeData(std::vector<int32_t>{0, 1, 2});
    p.currentWorldId = 7;
    // A failed ASSERT returns from this helper alone; the calling test goes on with the files
    // written so far.
    ASSERT_TRUE(SaveLoadManager::SavePreference(PreferenceData(false, false, true)));
    ASSERT_TRUE(SaveLoadManager::SaveEconomyData(e));
    ASSERT_TRUE(SaveLoadManager::SavePlayerData(p));
    ASSERT_TRUE(SaveLoadManager::SaveGameStartTimeData(GameStartTimeData(engine::DateTime::Now())));
    ASSERT_TRUE(SaveLoadManager::SaveSkillTreeData(SkillTreeSavedData()));
    ASSERT_TRUE(SaveLoadManager::SaveAmmoStationSavedData(AmmoStationSavedData(0.5f, 30, 900)));
  }
  // Maps path to content, so comparing two snapshots shows a file that was moved, added, removed
  // or rewritten. Folders get a fixed marker, and a file that cannot be opened reads as an empty
  // string.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (!entry.is_regular_file()) {
        files[entry.path().string()] = "(not a file)";
        continue;
      }
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
};

// Makes every later open fail with "too many open files" while it lives.
class NoFreeFileHandles {
 public:
  NoFreeFileHandles() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    // dup returns the lowest free descriptor number. With 0 to 4 open it gives 5, and a limit of 5
    // allows just the numbers 0 to 4, which are taken, so the next open fails while files already
    // open keep working.
    int lowest = dup(0);
    close(lowest);
    rlimit tight = saved_;
    // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can raise
    // the soft one again without privileges.
    tight.rlim_cur = static_cast<rlim_t>(lowest);
    setrlimit(RLIMIT_NOFILE, &tight);
  }
  ~NoFreeFileHandles() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(SavedRecordsTest, AFileThatCannotBeReadNowIsLeftWholeAndNothingWritesOverIt) {
  WriteProgress();
  const std::string player = SaveLoadManager::PathOf(SaveFile::Player);
  struct Case {
    const char* name;
    bool noFileHandles;             // while the records load
    std::function<void()> breakIt;  // before the load
    std::function<void()> mendIt;   // after the load, before the records are written
    // The files this case expects to be left alone; its size also drives the number of writes
    // expected later.
    std::vector<SaveFile> unreadable;
  };
  std::vector<Case> cases = {
      {"too many open files", true, [] {}, [] {},
       std::vector<SaveFile>(std::begin(kFiles), std::end(kFiles))},
      {"a folder at the file's name",
       false,
       [&] {
         // The real progress waits under ".kept" and is moved back for the final check. The file
         // inside keeps the folder from being empty, so a plain remove cannot clear it out of the
         // way.
         fs::rename(player, player + ".kept");
         fs::create_directory(player);
         std::ofstream(player + "/inside") << "x";
       },
       [] {},
       {SaveFile::Player}},
  };
  if (geteuid() != 0) {  // permissions do not stop root
    cases.push_back({"no permission",
                     false,
                     [&] { chmod(player.c_str(), 0); },
                     [&] { chmod(player.c_str(), 0644); },
                     {SaveFile::Player}});
  }
  for (const Case& c : cases) {
    // The player path may hold a file or a folder here, and remove_all copes with both, as well as
    // with nothing at all.
    fs::remove_all(player);
    fs::remove(player + ".kept");
    WriteProgress();
    c.breakIt();
    // Taken after the breakage, so the folder or the changed permissions belong to the baseline
    // and just what LoadAll does can make a difference.
    const auto before = Snapshot();
    SavedRecords records;
    engine::LogCapture log;
    {
      // The limit has to end with this block: Snapshot() below opens files itself and would see
      // them all as empty while no handle is free.
      std::optional<NoFreeFileHandles> limit;
      if (c.noFileHandles) limit.emplace();
      records.LoadAll(Defaults());
    }
    for (SaveFile file : c.unreadable) {
      EXPECT_TRUE(records.IsLeftAlone(file)) << c.name << " " << SaveLoadManager::FileName(file);
      EXPECT_EQ(log.Count(SaveLoadManager::PathOf(file)), 1u) << c.name << ": one line per file";
    }
    EXPECT_EQ(records.playerData.currentWorldId, 0) << c.name << ": defaults in memory";
    EXPECT_EQ(records.playerData.troopDeckSlots->at(0), 1) << c.name;
    EXPECT_EQ(Snapshot(), before) << c.name << ": nothing moved, nothing written";

    // The run goes on and changes everything; the unreadable files still keep the progress.
    c.mendIt();
    // The unreadable files are marked too, so the count shows that they are skipped even when
    // changed: 6 - 6 = 0 writes without file handles, 6 - 1 = 5 in the other cases.
    for (SaveFile file : kFiles) records.MarkChanged(file);
    EXPECT_EQ(records.SaveChanged(), static_cast<int>(6 - c.unreadable.size())) << c.name;
    if (c.unreadable.size() == 1) {
      fs::path p = player;
      // Had the save replaced the folder with a file, this branch would be skipped and the load
      // below would find the default world 0 instead of 7.
      if (fs::is_directory(p)) {
        fs::remove_all(p);
        fs::rename(player + ".kept", p);
      }
      auto kept = SaveLoadManager::LoadPlayerDataData();
      ASSERT_TRUE(kept) << c.name << ": " << kept.problem;
      EXPECT_EQ(kept.record->currentWorldId, 7) << c.name;
    } else {
      EXPECT_EQ(Snapshot(), before) << c.name;
    }
  }
}

TEST_F(SavedRecordsTest, ABadFileThatCannotBeSetAsideIsNotOverwritten) {
  WriteProgress();
  const std::string economy = SaveLoadManager::PathOf(SaveFile::Economy);
  // The temporary stream closes at the end of the statement, so the nine bytes are on disk before
  // the load.
  std::ofstream(economy, std::ios::binary) << "cut short";
  // Every set-aside name is held by a folder.
  for (int i = 0; i < engine::kSetAsideCopies; ++i) {
    // Builds the same names the set-aside uses: ".bad" for the first copy, then ".bad.1", ".bad.2"
    // and so on up to kSetAsideCopies - 1. If the naming changes, this loop has to follow, or a
    // free name would remain.
    std::string name = economy + ".bad";
    if (i > 0) name.append(".").append(std::to_string(i));
    fs::create_directory(name);
    std::ofstream(name + "/inside") << "x";
  }
  SavedRecords records;
  records.LoadAll(Defaults());
  EXPECT_TRUE(records.IsLeftAlone(SaveFile::Economy));
  // 20 is the default; the 98765 coins saved earlier went when the file was cut short.
  EXPECT_EQ(records.economyData.economyData->GetOr(ECONOMY_TYPE::COIN, 0), 20);
  records.MarkChanged(SaveFile::Economy);
  EXPECT_EQ(records.SaveChanged(), 0);
  auto still = engine::ReadWholeFile(economy, 100);
  EXPECT_EQ(std::string(still.bytes.begin(), still.bytes.end()), "cut short");
}

TEST_F(SavedRecordsTest, HostileAndCorruptFilesAreSetAsideAndTheRestLoads) {
  WriteProgress();
  const std::string player = SaveLoadManager::PathOf(SaveFile::Player);
  // Two bad runs in a row: each bad file gets a copy of its own.
  for (const char* content : {"first bad", "second bad"}) {
    std::ofstream(player, std::ios::binary) << content;
    SavedRecords records;
    records.LoadAll(Defaults());
    // Setting the bad file aside succeeded, so its name is free and the record may be written
    // again, unlike in the test above.
    EXPECT_FALSE(records.IsLeftAlone(SaveFile::Player));
    EXPECT_EQ(records.playerData.currentWorldId, 0);
    EXPECT_EQ(records.economyData.economyData->GetOr(ECONOMY_TYPE::COIN, 0), 98765);
  }
  auto text = [](const std::string& path) {
    auto read = engine::ReadWholeFile(path, 100);
    return std::string(read.bytes.begin(), read.bytes.end());
  };
  EXPECT_EQ(text(player + ".bad"), "first bad");
  EXPECT_EQ(text(player + ".bad.1"), "second bad");
  // Nothing here calls SaveChanged(), so a readable player file at this point means LoadAll itself
  // wrote a fresh one after moving the bad one away.
  EXPECT_EQ(SaveLoadManager::LoadPlayerDataData().status, LoadStatus::Loaded);
}

TEST_F(SavedRecordsTest, OnlyChangedRecordsAreWrittenEachOnce) {
  SavedRecords records;
  records.LoadAll(Defaults());
  EXPECT_FALSE(records.HasChanges());
  // The counters are static and may already hold writes from elsewhere, so the test compares
  // differences. The first reading comes after LoadAll, which leaves out whatever loading wrote.
  auto counts = [] {
    std::vector<uint64_t> out;
    for (SaveFile file : kFiles) out.push_back(SaveLoadManager::WriteCount(file));
    return out;
  };
  auto start = counts();
  // A hundred marks of one record must collapse into one write that carries the last value, 99.
  for (int i = 0; i < 100; ++i) {
    records.economyData.economyData->Set(ECONOMY_TYPE::COIN, i);
    records.MarkChanged(SaveFile::Economy);
  }
  records.playerData.currentWorldId = 3;
  records.MarkChanged(SaveFile::Player);
  EXPECT_EQ(records.SaveChanged(), 2);
  EXPECT_FALSE(records.HasChanges());
  // The save above cleared the marks, so a second call finds nothing to write.
  EXPECT_EQ(records.SaveChanged(), 0);
  auto end = counts();
  for (size_t i = 0; i < end.size(); ++i) {
    const bool touched = kFiles[i] == SaveFile::Economy || kFiles[i] == SaveFile::Player;
    EXPECT_EQ(end[i] - start[i], touched ? 1u : 0u) << SaveLoadManager::FileName(kFiles[i]);
  }
  EXPECT_EQ(
      SaveLoadManager::LoadEconomyDataData().record->economyData->GetOr(ECONOMY_TYPE::COIN, 0), 99);
}

}  // namespace
