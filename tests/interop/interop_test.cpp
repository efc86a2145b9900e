// Our records against the runtime's own binary formatter (run under mono): files it writes must
// load through SaveLoadManager with every value intact, files we write must deserialize there
// with every value intact, and for the same values both sides write the same bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/save/save_load_manager.h"
#include "engine/storage/file_io.h"
#include "tests/core/save/save_test_support.h"

namespace {

// One record of each saved kind. A record that Make leaves alone keeps its default state, and that
// state is compared as well.
struct Scenario {
  PreferenceData preference;
  EconomyData economy;
  PlayerData player;
  GameStartTimeData time;
  SkillTreeSavedData tree;
  AmmoStationSavedData ammo;
};

// Same values, set in the same order, as Make() in Interop.cs.
Scenario Make(const std::string& name) {
  Scenario s;
  s.economy.economyData.emplace();
  s.economy.troopFragmentsData.emplace();
  s.player.troopLevelData.emplace();
  // Both scenarios start with troops 0 to 5 at level 1. The order of insertion matters here and
  // below, because it is part of what is compared.
  for (int id = 0; id < 6; ++id) s.player.troopLevelData->Set(id, 1);
  if (name == "new") {
    // In this scenario the skill tree and the ammo station stay as default constructed.
    s.preference = PreferenceData(true, true, true);
    s.player.troopDeckSlots = std::vector<int32_t>{1, -1, -1, -1, -1};
    s.time = GameStartTimeData(engine::DateTime::MinValue());
    return s;
  }
  s.preference = PreferenceData(false, true, true);
  s.economy.economyData->Set(ECONOMY_TYPE::SKILL_TOKEN, -7);
  s.economy.economyData->Set(ECONOMY_TYPE::COIN, 100);
  s.economy.economyData->Set(ECONOMY_TYPE::GEM, 3);
  // COIN is set a second time on purpose: it stays one entry with the value 250, but the
  // dictionary's change count goes up, and that count is saved. Folding the two calls into one
  // would break the match with the other side.
  s.economy.economyData->Set(ECONOMY_TYPE::COIN, 250);
  // The keys run 0, 3, up to 57 and the values -5 to 14, so the table has to grow while it is
  // filled and negative values are covered.
  for (int i = 0; i < 20; ++i) s.economy.troopFragmentsData->Set(i * 3, i - 5);
  s.player.currentWorldId = 7;
  s.player.showedTutorialFlags = 3;
  s.player.isGameplayTutorialFinished = true;
  s.player.troopDeckSlots = std::vector<int32_t>{4, 2, -1, 0, 11};
  s.player.troopLevelData->Set(2, 9);
  engine::DateTime t =
      *engine::DateTime::FromCivil(2024, 5, 17, 13, 45, 30, engine::DateTimeKind::Local);
  // A tick is 100 nanoseconds, so this adds 0.1234567 s. Together with the Local kind it shows
  // whether a time survives beyond whole seconds and with its kind.
  t.ticks += 1234567;
  s.time = GameStartTimeData(t);
  s.tree.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
  s.tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH);
  // HEALTH is raised twice and AMMO_CAPACITY once, so the saved attribute levels differ.
  s.tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH);
  s.tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::AMMO_CAPACITY);
  s.ammo = AmmoStationSavedData(0.35f, 42.0f, 1250.5f);
  return s;
}

// Runs the formatter program in a child process and waits for it. The result is its exit code, or
// -1 if it did not exit normally, for instance when a signal ended it.
int RunFormatter(const std::string& mode, const std::string& dir, const std::string& scenario) {
  pid_t pid = fork();
  if (pid == 0) {
    execl(HUBLINE_MONO, HUBLINE_MONO, HUBLINE_INTEROP_EXE, mode.c_str(), dir.c_str(),
          scenario.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit ends the child without running the exit handlers or
    // flushing the buffers it inherited from the test process, which would otherwise print twice.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An ASSERT leaves only this helper: the first failed save is recorded and the remaining saves are
// skipped, but control returns to the calling test.
void SaveAll(const Scenario& s) {
  ASSERT_TRUE(SaveLoadManager::SavePreference(s.preference));
  ASSERT_TRUE(SaveLoadManager::SaveEconomyData(s.economy));
  ASSERT_TRUE(SaveLoadManager::SavePlayerData(s.player));
  ASSERT_TRUE(SaveLoadManager::SaveGameStartTimeData(s.time));
  ASSERT_TRUE(SaveLoadManager::SaveSkillTreeData(s.tree));
  ASSERT_TRUE(SaveLoadManager::SaveAmmoStationSavedData(s.ammo));
}

class FormatterInterop : public DataFolderTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The skip returns from SetUp before the data folder is prepared, and the test body is then
    // not run.
    if (std::string(HUBLINE_INTEROP_EXE).empty()) GTEST_SKIP() << "mcs or mono is not installed";
    DataFolderTest::SetUp();
  }
};

TEST_P(FormatterInterop, FilesTheFormatterWroteLoadWithEveryValue) {
  Scenario s = Make(GetParam());
  ASSERT_EQ(RunFormatter("write", folder_, GetParam()), 0);
  auto preference = SaveLoadManager::LoadPreferenceData();
  auto economy = SaveLoadManager::LoadEconomyDataData();
  auto player = SaveLoadManager::LoadPlayerDataData();
  auto time = SaveLoadManager::LoadGameStartTimeData();
  auto tree = SaveLoadManager::LoadSkillTreeData();
  auto ammo = SaveLoadManager::LoadAmmoStationSavedData();
  // Each load result is tested before its record is dereferenced below. On a failure the problems
  // of all six are printed together, so one run shows which file was refused.
  ASSERT_TRUE(preference && economy && player && time && tree && ammo)
      << preference.problem << economy.problem << player.problem << time.problem << tree.problem
      << ammo.problem;
  EXPECT_EQ(*preference.record, s.preference);
  EXPECT_EQ(*economy.record, s.economy);  // entries, order, change count and bucket size
  EXPECT_EQ(*player.record, s.player);
  EXPECT_EQ(*time.record, s.time);
  EXPECT_EQ(*tree.record, s.tree);
  EXPECT_EQ(*ammo.record, s.ammo);
}

TEST_P(FormatterInterop, FilesWeWroteDeserializeThereWithEveryValue) {
  SaveAll(Make(GetParam()));
  EXPECT_EQ(RunFormatter("check", folder_, GetParam()), 0);
}

TEST_P(FormatterInterop, BothSidesWriteTheSameBytes) {
  SaveAll(Make(GetParam()));
  // The formatter writes into a subfolder, because both sides use the same file names and would
  // otherwise overwrite each other.
  std::string theirs = folder_ + "/formatter";
  ASSERT_EQ(mkdir(theirs.c_str(), 0755), 0);
  ASSERT_EQ(RunFormatter("write", theirs, GetParam()), 0);
  for (SaveFile f : {SaveFile::Preference, SaveFile::Economy, SaveFile::Player,
                     SaveFile::GameStartTime, SaveFile::SkillTree, SaveFile::AmmoStation}) {
    auto ours = engine::ReadWholeFile(SaveLoadManager::PathOf(f), 1 << 20);
    // The name is appended with no separator, so FileName has to bring its own. Both reads are
    // limited to 1 MiB.
    auto other = engine::ReadWholeFile(theirs + SaveLoadManager::FileName(f), 1 << 20);
    ASSERT_EQ(ours.status, engine::ReadFileStatus::Ok);
    ASSERT_EQ(other.status, engine::ReadFileStatus::Ok);
    EXPECT_EQ(ours.bytes, other.bytes) << SaveLoadManager::FileName(f);
  }
}

// The names serve twice: Make picks the values by them, and they are passed to the formatter
// program, which must know them too.
INSTANTIATE_TEST_SUITE_P(Scenarios, FormatterInterop, ::testing::Values("new", "played"));

}  // namespace
