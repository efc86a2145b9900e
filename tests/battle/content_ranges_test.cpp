// Out-of-range numbers in the enemy and wave files: each entry is left out with one line that
// names the file and the field, and the sound entries beside it load.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "battle/enemies/enemy_data.h"
#include "battle/waves/wave_data.h"
#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

namespace {

// Each test writes small JSON files into a folder of its own, runs the real loader on them and
// checks both what was loaded and what was logged. The cases run through one loop per loader: a
// sound entry and a broken one go into the same file, a log capture is opened, and the file is
// loaded. SetUp must make the folder before Write is used, and TearDown deletes it with its
// contents.
class ContentRangesTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = hubline::testing::FreshFolder("ranges").string(); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Overwrites the same file on every call, so load one text before writing the next. The stream
  // is a temporary that closes at the end of its statement, which puts the text on disk before the
  // path is returned.
  std::string Write(const std::string& text) {
    const std::string path = folder_ + "/content.json";
    std::ofstream(path) << text;
    return path;
  }
  std::string folder_;
};

struct Case {
  const char* fields;  // spliced into an otherwise sound entry
  const char* field;   // the field the one line must name
};

TEST_F(ContentRangesTest, AnEnemyWithAValueOutOfItsRangeIsLeftOut) {
  // 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38; 2147483648 is one
  // more than a 32-bit int holds. A bad colour component is named by its index, a colour with five
  // components by the array alone.
  const Case cases[] = {
      {R"("size": 1e39)", "enemies[1].size"},
      {R"("size": 0)", "enemies[1].size"},
      {R"("flashColor": [1e39, 0, 0])", "enemies[1].flashColor[0]"},
      {R"("flashColor": [1, true, 0])", "enemies[1].flashColor[1]"},
      {R"("flashColor": [1, 0, 0, 2])", "enemies[1].flashColor[3]"},
      {R"("flashColor": [1, 0, 0, 1, 1])", "enemies[1].flashColor"},
      {R"("effectColor": [-0.5, 0, 0])", "enemies[1].effectColor[0]"},
      {R"("movementSpeed": 1e39)", "enemies[1].movementSpeed"},
      {R"("attackRange": -1)", "enemies[1].attackRange"},
      {R"("damage": 2147483648)", "enemies[1].damage"},
      {R"("health": 2147483648)", "enemies[1].health"},
      {R"("health": 0)", "enemies[1].health"},
      {R"("fireRate": 0)", "enemies[1].fireRate"},
      {R"("isBoss": 1)", "enemies[1].isBoss"},
      {R"("enemyType": 20)", "enemies[1].enemyType"},
  };
  const std::string sound =
      R"("health": 10, "movementSpeed": 0.3, "fireRate": 1, "attackRange": 0.1, "damage": 5)";
  for (const Case& c : cases) {
    // The case's fields come after the sound ones, so a key such as "health" stands twice in the
    // entry and the later value must be the one that counts.
    const std::string path = Write(R"({"enemies": [{"enemyType": 0, )" + sound +
                                   R"(}, {"enemyType": 1, )" + sound + ", " + c.fields + "}]}");
    // A new capture for each case, opened before the load, keeps the line count to this load
    // alone.
    engine::LogCapture log;
    const std::vector<EnemyDataSO> kinds = LoadEnemyCatalogue(path);
    ASSERT_EQ(kinds.size(), 1u) << c.fields;
    EXPECT_EQ(kinds[0].enemyType, static_cast<ENEMY_TYPE>(0));
    ASSERT_EQ(log.lines().size(), 1u) << c.fields;
    // The closing quote makes the match exact: 'enemies[1].flashColor' is not satisfied by a line
    // about 'enemies[1].flashColor[3]'.
    EXPECT_NE(log.lines()[0].find(path + ": field '" + c.field + "'"), std::string::npos)
        << log.lines()[0];
  }
}

TEST_F(ContentRangesTest, AWaveWithAValueOutOfItsRangeIsLeftOut) {
  EnemyCatalogue::Set(LoadShippedEnemyCatalogue());
  const std::string area = R"("areas": [[0, 4, 1, 1]])";
  const std::string enemy = R"("enemies": [{"enemyType": 5, "spawnCount": 2}])";
  const std::string sound = "{" + area + ", " + enemy + "}";
  // Holds a whole wave, since most bad values sit inside the nested arrays and cannot be appended
  // as a field.
  struct WaveCase {
    std::string wave;
    const char* field;
  };
  // A spawnCount of 100000 fits an int and must still be refused, so the limit is tighter than the
  // type.
  const WaveCase cases[] = {
      {"{" + area + R"(, "enemies": [{"enemyType": 5, "spawnCount": 2147483648}]})",
       "enemies[0].spawnCount"},
      {"{" + area + R"(, "enemies": [{"enemyType": 5, "spawnCount": 100000}]})",
       "enemies[0].spawnCount"},
      {"{" + area +
           R"(, "enemies": [{"enemyType": 5, "spawnCount": 1, "healthMultiplier": 1e39}]})",
       "enemies[0].healthMultiplier"},
      {"{" + area +
           R"(, "enemies": [{"enemyType": 5, "spawnCount": 1, "damageMultiplier": true}]})",
       "enemies[0].damageMultiplier"},
      {"{" + enemy + R"(, "areas": [[1e39, 4, 1, 1]]})", "areas[0][0]"},
      {"{" + enemy + R"(, "areas": [[0, 4, 1e39, 1]]})", "areas[0][2]"},
      {"{" + enemy + R"(, "areas": [[0, 4, 1, -1]]})", "areas[0][3]"},
      {"{" + area + ", " + enemy + R"(, "waveStartDelay": 1e39})", "waveStartDelay"},
      {"{" + area + ", " + enemy + R"(, "enemySpawnIntervalRange": [1, 1e39]})",
       "enemySpawnIntervalRange[1]"},
      {"{" + area + ", " + enemy + R"(, "enemySpawnIntervalRange": [1]})",
       "enemySpawnIntervalRange"},
      {"{" + area + ", " + enemy + R"(, "OfferedShopCoin": -1})", "OfferedShopCoin"},
  };
  for (const WaveCase& c : cases) {
    const std::string path = Write(R"({"worlds": [{"waves": [)" + sound + ", " + c.wave + "]}]}");
    engine::LogCapture log;
    const std::vector<WorldWave> worlds = LoadWorldWaves(path);
    ASSERT_EQ(worlds.size(), 1u) << c.wave;
    // Only the bad wave goes; its world stays with the sound one.
    EXPECT_EQ(worlds[0].WaveCount(), 1) << c.wave;
    ASSERT_EQ(log.lines().size(), 1u) << c.wave;
    EXPECT_NE(log.lines()[0].find(path + ": field 'worlds[0].waves[1]." + c.field + "'"),
              std::string::npos)
        << log.lines()[0];
  }
  // A world's own multipliers are checked as well; the world goes, with its one line.
  const std::string path = Write(R"({"worlds": [{"startHealthMultiplier": 1e39, "waves": [)" +
                                 sound + "]}, {\"waves\": [" + sound + "]}]}");
  engine::LogCapture log;
  EXPECT_EQ(LoadWorldWaves(path).size(), 1u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("field 'worlds[0].startHealthMultiplier'")) << log.lines()[0];
}

}  // namespace
