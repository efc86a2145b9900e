/*
 * Checks how saved records move between memory and their files inside a fresh data folder: file
 * names, missing files, whole replacement, corrupt content, mending on load and failed saves. The
 * tests write through the save calls or put raw bytes in place, then read back and compare status,
 * record and log. The order of steps matters, since a log capture placed after the setup keeps
 * lines from earlier loads out of the counts.
 */
#include "core/save/save_load_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/log.h"
#include "engine/storage/file_io.h"
#include "tests/core/save/save_test_support.h"

namespace {

class SaveLoadManagerTest : public DataFolderTest {
 protected:
  // The stream is a temporary, so it is flushed and closed when the statement ends and a load on
  // the next line sees all the bytes. Opening it this way also empties an existing file first.
  void WriteRaw(SaveFile file, const std::string& content) {
    std::ofstream(SaveLoadManager::PathOf(file), std::ios::binary) << content;
  }
};

TEST_F(SaveLoadManagerTest, FileNamesFollowTheDataFolderDirectly) {
  EXPECT_EQ(SaveLoadManager::PathOf(SaveFile::Player), folder_ + "/playerData.dat");
  const std::pair<SaveFile, const char*> names[] = {
      {SaveFile::Preference, "/preference.dat"},
      {SaveFile::Economy, "/economy.dat"},
      {SaveFile::Player, "/playerData.dat"},
      {SaveFile::GameStartTime, "/gameStartTime.dat"},
      {SaveFile::SkillTree, "/skillTree.dat"},
      {SaveFile::AmmoStation, "/ammoStationSavedData.dat"},
  };
  for (const auto& [file, name] : names) EXPECT_STREQ(SaveLoadManager::FileName(file), name);
}

TEST_F(SaveLoadManagerTest, MissingFilesReadAsNoRecordAndOnlyTwoAreReported) {
  engine::LogCapture log;
  EXPECT_EQ(SaveLoadManager::LoadPreferenceData().status, LoadStatus::Missing);
  EXPECT_EQ(SaveLoadManager::LoadEconomyDataData().status, LoadStatus::Missing);
  EXPECT_EQ(SaveLoadManager::LoadPlayerDataData().status, LoadStatus::Missing);
  EXPECT_EQ(SaveLoadManager::LoadSkillTreeData().status, LoadStatus::Missing);
  // Checked before the two loads below, because those add lines of their own and this check covers
  // only the four silent ones.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(SaveLoadManager::LoadGameStartTimeData());
  EXPECT_FALSE(SaveLoadManager::LoadAmmoStationSavedData());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("Saved Game Start Time Not Found! Returning NULL!!"));
  EXPECT_TRUE(log.Contains("Saved Hut Data Not Found! Returning NULL!!"));
}

TEST_F(SaveLoadManagerTest, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
  PlayerData p;
  p.InitializeData(std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  ASSERT_TRUE(SaveLoadManager::SavePlayerData(p));
  PlayerData small;
  // Saved from a shorter list than the twelve entries before it, so bytes left over from the first
  // file would sit behind this record if the save did not replace the whole file.
  small.InitializeData(std::vector<int32_t>{1});
  small.currentWorldId = 4;
  ASSERT_TRUE(SaveLoadManager::SavePlayerData(small));
  auto back = SaveLoadManager::LoadPlayerDataData();
  ASSERT_EQ(back.status, LoadStatus::Loaded);
  EXPECT_EQ(*back.record, small);
  EXPECT_FALSE(engine::FileExists(SaveLoadManager::PathOf(SaveFile::Player) + ".tmp"));
}

TEST_F(SaveLoadManagerTest, CorruptFileIsToldApartAndMovedAsideWithOneLine) {
  ASSERT_TRUE(SaveLoadManager::SavePlayerData(PlayerData{}));  // deck and map missing: mended
  auto player = SaveLoadManager::LoadPlayerDataData();
  ASSERT_TRUE(player);

  // Another record's stream in the economy file, then a cut-off one.
  ASSERT_TRUE(SaveLoadManager::SavePreference(PreferenceData(true, true, true)));
  auto prefBytes = engine::ReadWholeFile(SaveLoadManager::PathOf(SaveFile::Preference), 1 << 20);
  // These bytes are a well-formed stream, but of the preference record. The economy load has to
  // notice that the record is the wrong one, not just that the stream can be parsed.
  WriteRaw(SaveFile::Economy, std::string(prefBytes.bytes.begin(), prefBytes.bytes.end()));
  auto economy = SaveLoadManager::LoadEconomyDataData();
  EXPECT_EQ(economy.status, LoadStatus::Corrupt);
  EXPECT_FALSE(economy.problem.empty());

  // Started after the corrupt load, so the single line counted below belongs to the move alone.
  engine::LogCapture log;
  ASSERT_TRUE(SaveLoadManager::MoveAsideBadFile(SaveFile::Economy, economy.problem));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(folder_ + "/economy.dat.bad"));
  EXPECT_FALSE(engine::FileExists(SaveLoadManager::PathOf(SaveFile::Economy)));

  // A second bad file goes next to the first, which keeps what it held.
  WriteRaw(SaveFile::Economy, "second");
  EXPECT_EQ(SaveLoadManager::LoadEconomyDataData().status, LoadStatus::Corrupt);
  ASSERT_TRUE(SaveLoadManager::MoveAsideBadFile(SaveFile::Economy, "test"));
  auto first = engine::ReadWholeFile(folder_ + "/economy.dat.bad", 1 << 20);
  EXPECT_EQ(first.bytes, prefBytes.bytes);
  auto second = engine::ReadWholeFile(folder_ + "/economy.dat.bad.1", 1 << 20);
  EXPECT_EQ(std::string(second.bytes.begin(), second.bytes.end()), "second");
  // The move above took the last economy file away, so there is nothing to rename and the call
  // reports false.
  EXPECT_FALSE(SaveLoadManager::MoveAsideBadFile(SaveFile::Economy, "nothing left"));
}

TEST_F(SaveLoadManagerTest, MendedRecordIsLoggedOnce) {
  PlayerData p;
  // Two slots are given where a loaded deck has five, so the load fills the last three with -1.
  p.troopDeckSlots = std::vector<int32_t>{2, 3};
  p.troopLevelData.emplace();
  ASSERT_TRUE(SaveLoadManager::SavePlayerData(p));
  engine::LogCapture log;
  auto back = SaveLoadManager::LoadPlayerDataData();
  ASSERT_EQ(back.status, LoadStatus::Loaded);
  EXPECT_EQ(*back.record->troopDeckSlots, (std::vector<int32_t>{2, 3, -1, -1, -1}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("playerData.dat"));
  EXPECT_TRUE(log.Contains("troopDeckSlots"));

  // Values a battle cannot use: one line for the file, every field named in it.
  log.Clear();
  // All three values are out of range. The load still succeeds with replacements, for example a
  // capacity of 1000, and puts the three field names into one line.
  ASSERT_TRUE(SaveLoadManager::SaveAmmoStationSavedData(AmmoStationSavedData(-1, 1e30f, -1e30f)));
  auto hub = SaveLoadManager::LoadAmmoStationSavedData();
  ASSERT_EQ(hub.status, LoadStatus::Loaded);
  EXPECT_EQ(hub.record->maxAmmoCapacity, 1000.0f);
  ASSERT_EQ(log.lines().size(), 1u);
  for (const char* field : {"prodRateIncreasePercentage", "maxAmmoCapacity", "baseHealth"}) {
    EXPECT_TRUE(log.Contains(field)) << field;
  }
}

TEST_F(SaveLoadManagerTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  ASSERT_TRUE(SaveLoadManager::SavePreference(PreferenceData(true, false, true)));
  // This folder is never created, so the save has nowhere to write. The path must be put back
  // before the load below, because file paths follow the current data folder.
  engine::Application::SetPersistentDataPath(folder_ + "/no-such-folder");
  engine::LogCapture log;
  EXPECT_FALSE(SaveLoadManager::SavePreference(PreferenceData(false, false, false)));
  EXPECT_EQ(log.lines().size(), 1u);
  engine::Application::SetPersistentDataPath(folder_);
  EXPECT_EQ(*SaveLoadManager::LoadPreferenceData().record, PreferenceData(true, false, true));
}

TEST_F(SaveLoadManagerTest, OversizedFileIsCorruptWithoutBeingRead) {
  // 1 << 20 is 1,048,576, so the file is one byte longer than the limit the reads above pass to
  // ReadWholeFile.
  WriteRaw(SaveFile::SkillTree, std::string((1 << 20) + 1, '\0'));
  auto tree = SaveLoadManager::LoadSkillTreeData();
  EXPECT_EQ(tree.status, LoadStatus::Corrupt);
}

}  // namespace
