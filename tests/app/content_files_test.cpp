// Every content loader, handed a folder or a pipe in place of its file, logs one line naming the
// file and falls back: no exception escapes and nothing waits on the pipe. The alarm turns a read
// that blocks again into a failed test instead of a hung suite.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "battle/enemies/enemy_data.h"
#include "battle/level/battle_tuning.h"
#include "battle/level/level_layout.h"
#include "battle/shop/shop_tuning.h"
#include "battle/skills/skill_catalogue.h"
#include "battle/ui/reward_data.h"
#include "battle/waves/wave_data.h"
#include "core/connectivity/connectivity_settings.h"
#include "core/save/initial_data.h"
#include "core/troops/troop_data_so.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/base/log.h"
#include "engine/render/sprite_table.h"
#include "engine/text/inline_sprite_sheet.h"
#include "menu/missions/mission_panel_builder.h"
#include "menu/showcase/feature_showcase_popup.h"
#include "menu/skill/skill_tree_data.h"
#include "tutorials/tutorial_content.h"
#include "tests/fixtures/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives loaders with different result types one signature. The name serves only to tell in a
// failure message which loader broke.
struct Loader {
  const char* name;
  std::function<void(const std::string&)> load;
};

// The lambdas drop whatever the loader returns, because the test judges the log and the absence of
// exceptions, not the fallback values. A loader is covered only if it has a row here.
const Loader kLoaders[] = {
    {"sprites", [](const std::string& p) { engine::LoadSpriteTable(p); }},
    {"inline sprites", [](const std::string& p) { engine::InlineSpriteSheet::Load(p); }},
    {"sounds", [](const std::string& p) { engine::AudioClipLibrary::LoadFile(p); }},
    {"troops", [](const std::string& p) { LoadTroopCatalogue(p); }},
    {"connectivity", [](const std::string& p) { ConnectivitySettings::Load(p); }},
    {"initial preferences", [](const std::string& p) { PreferenceDataSO::Load(p); }},
    {"initial economy", [](const std::string& p) { EconomyDataSO::Load(p); }},
    {"initial player", [](const std::string& p) { PlayerDataSO::Load(p); }},
    {"skills", [](const std::string& p) { LoadSkillCatalogue(p); }},
    {"rewards", [](const std::string& p) { LoadRewardData(p); }},
    {"level layout", [](const std::string& p) { LoadLevelLayout(p); }},
    {"battle tuning", [](const std::string& p) { LoadBattleTuning(p); }},
    {"enemies", [](const std::string& p) { LoadEnemyCatalogue(p); }},
    {"shop", [](const std::string& p) { LoadShopTuning(p); }},
    {"waves", [](const std::string& p) { LoadWorldWaves(p); }},
    {"missions", [](const std::string& p) { LoadMissionDefinitions(p); }},
    {"showcases", [](const std::string& p) { LoadShowcaseContent(p); }},
    {"skill tree", [](const std::string& p) { LoadSkillTree(p); }},
    {"tutorials", [](const std::string& p) { LoadTutorialContent(p); }},
};

// Runs each loader twice, once on a folder and once on a pipe, both with a .json name so that the
// name alone gives nothing away.
TEST(ContentFiles, AFolderOrAPipeInPlaceOfAnyContentFileGivesOneLineNamingIt) {
  // One alarm of 60 seconds covers the whole loop, not each load. If it goes off, the default
  // action of its signal ends the process.
  alarm(60);
  std::string folder = hubline::testing::FreshFolder("content").string();
  const std::string dir = folder + "/folder.json";
  const std::string pipe = folder + "/pipe.json";
  fs::create_directory(dir);
  // Nothing ever opens the pipe for writing, so a plain blocking open for reading would wait
  // forever. If the pipe can't be made the test stops here, as the loads would then meet a missing
  // file instead.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  for (const Loader& loader : kLoaders) {
    for (const std::string& path : {dir, pipe}) {
      // A new capture for each load, so the count below holds only the lines of this loader and
      // this path.
      engine::LogCapture log;
      EXPECT_NO_THROW(loader.load(path)) << loader.name << " " << path;
      // Has to be an ASSERT: the checks below read the first line, which does not exist if the
      // loader logged nothing. Two lines fail as well, so a loader can't report the same file
      // twice.
      ASSERT_EQ(log.lines().size(), 1u) << loader.name << " " << path;
      // The full path followed by a colon and a space must appear, so a line that gives only the
      // loader's kind or the bare file name is not enough.
      EXPECT_NE(log.lines()[0].find(path + ": "), std::string::npos) << log.lines()[0];
      EXPECT_NE(log.lines()[0].find("cannot be read (not a regular file)"), std::string::npos)
          << loader.name << ": " << log.lines()[0];
    }
  }
  fs::remove_all(folder);
  // Cancels the pending alarm, which would otherwise go off in a later test of the same process.
  alarm(0);
}

}  // namespace
