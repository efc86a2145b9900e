/*
 * Checks a troop's numbers per level, its upgrade rows, unlock rules and upgrade costs, and the
 * loading of a troop catalogue from JSON. Tests of the rules alter a small four-level troop from
 * Sample() and set the player's hero level, tutorial state or world on the GameManager that SetUp
 * builds. Tests of loading write a troops.json into the test's own folder, load it under a
 * LogCapture, and compare both the entries returned and the lines logged. The skill lookup is
 * static state of TroopDataSO, so TearDown clears it for the tests that follow.
 */
#include "core/troops/troop_data_so.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/game_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

using namespace engine;

namespace {

// Index 0 of each list is level 1, so the four damages make levels 1 to 4 and the three costs are
// the steps between them. The step from level 2 to 3 changes damage and fire rate alone, which the
// upgrade test relies on.
TroopDataSO Sample() {
  TroopDataSO t;
  t.troopId = 7;
  t.troopName = "Sample";
  t.damages = {10, 10, 12, 14};
  t.fireRates = {1, 1, 1.5f, 1.5f};
  t.damageRadiuses = {0, 0, 0, 0.5f};
  t.damageDurations = {0, 0, 0, 0};
  t.attackRange = {3, 3, 3, 3};
  t.knockbacks = {0.1f, 0.1f, 0.1f, 0.1f};
  t.upgradeCosts = {5, 10, 20};
  return t;
}

class TroopDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = hubline::testing::FreshFolder("troop-data");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Application::SetPersistentDataPath(dir_.string());
    world_.BeginBuild();
    gm_ = GameObject::Create("gm")->AddComponent<GameManager>();
    gm_->isDebug = false;
    world_.EndBuild();
  }
  void TearDown() override {
    TroopDataSO::SetSkillLookup(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  World world_;
  GameManager* gm_ = nullptr;
};

// Damage 10 at level 1 becomes 45 for an elite, a factor of 4.5, and a fire rate of 1 becomes 3.5.
// The skill's 0.2 then multiplies the elite result: 45 * 1.2 = 54, where adding the factors first
// would give 10 * 4.7 = 47.
TEST_F(TroopDataTest, EliteAndSkillFactorsMultiply) {
  TroopDataSO t = Sample();
  EXPECT_FLOAT_EQ(t.GetDamage(1, true), 45.0f);
  EXPECT_FLOAT_EQ(t.GetFireRate(1, true), 3.5f);
  SkillData sum;
  sum.DamageChange = 0.2f;
  sum.PenetrationChange = 2;
  TroopDataSO::SetSkillLookup([sum](UNIT_TYPE) { return std::optional<SkillData>(sum); });
  EXPECT_FLOAT_EQ(t.GetDamage(1, true), 54.0f);
  EXPECT_FLOAT_EQ(t.GetAttackRange(1), 3.0f) << "range takes no skill";
  EXPECT_EQ(t.GetPenetration(), 3);
}

TEST_F(TroopDataTest, UpgradeRowsDescriptionAndCosts) {
  TroopDataSO t = Sample();
  gm_->SetHeroLevel(7, 2);  // level 2 -> 3: damage and fire rate change
  auto rows = t.GetStatUpgrades();
  // Range, knockback, radius and duration are equal at levels 2 and 3, so they give no row. Rows
  // use fixed decimals, one for damage and two for fire rate, while the description below drops
  // trailing zeros.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (TroopDataSO::StatUpgradeInfo{"Damage", "10.0", "12.0"}));
  EXPECT_EQ(rows[1], (TroopDataSO::StatUpgradeInfo{"Fire Rate", "1.00", "1.50"}));
  EXPECT_EQ(t.GetUpgradeDescription(),
            "Damage <color=orange>10</color> > <color=green>12</color>\n"
            "Fire Rate <color=orange>1</color> > <color=green>1.5</color>\n");
  gm_->SetHeroLevel(7, 4);
  EXPECT_TRUE(t.GetStatUpgrades().empty());
  EXPECT_EQ(t.GetUpgradeDescription(), "Is Maxed");

  LogCapture log;
  // The cost of leaving level n is at index n - 1: level 2 gives upgradeCosts[1] = 10. Level 0
  // lies below the list and level 4 past its three costs, and both give 0.
  EXPECT_EQ(t.GetUpgradeCost(2), 10);
  EXPECT_EQ(t.GetUpgradeCost(0), 0);
  EXPECT_EQ(t.GetUpgradeCost(4), 0);
  EXPECT_TRUE(log.Contains("Invalid level 0 for troop Sample"));
  // A level beyond the lists is a content fault: logged, never read past the end.
  EXPECT_FLOAT_EQ(t.GetDamage(9, false), 14.0f);
}

TEST_F(TroopDataTest, FireWizardWaitsForTheGameplayTutorial) {
  TroopDataSO wizard = Sample();
  wizard.troopType = UNIT_TYPE::FIRE_WIZARD;
  TroopDataSO later = Sample();
  later.unlockWorldId = 2;
  // The wizard has no later world set, so the tutorial is what keeps it locked; the other troop
  // waits for world id 2 while the player is still at a lower one.
  EXPECT_FALSE(wizard.IsTroopUnlocked());
  EXPECT_FALSE(later.IsTroopUnlocked());
  gm_->SetGameplayTutorialAsFinished();
  EXPECT_TRUE(wizard.IsTroopUnlocked());
  gm_->GetPlayerData().currentWorldId = 2;
  EXPECT_TRUE(later.IsTroopUnlocked());
  // World ids count from 0 and the text counts from 1, so id 2 is shown as World 3.
  EXPECT_EQ(later.GetTroopUnlockString(), "Unlocks at World 3");
}

TEST_F(TroopDataTest, ShippedCatalogueHasTwelveSoundKindsInOrder) {
  LogCapture log;
  auto catalogue = LoadShippedTroopCatalogue();
  ASSERT_EQ(catalogue.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(catalogue[i].troopId, i);
    EXPECT_EQ(static_cast<int>(catalogue[i].troopType), i);
    EXPECT_EQ(catalogue[i].MaxLevel(), 15);
    EXPECT_EQ(catalogue[i].Validate(), "");
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TroopDataTest, BrokenCatalogueEntriesAreReportedAndLeftOut) {
  auto path = dir_ / "troops.json";
  // The three entries fail in different ways: missing fields, not an object, and a type past the
  // last valid one. The first lacks many fields but yields one line, for unlockWorldId, so three
  // entries make three lines.
  std::ofstream(path) << R"({"troops": [
    {"troopId": 0},
    "nonsense",
    {"troopId": 1, "unlockWorldId": 0, "troopType": 99, "troopName": "x", "troopDescription": "",
     "troopImg": "", "troopHandImg": "", "eliteTroopImg": "", "eliteTroopHandImg": "",
     "troopFragmentImg": "", "damages": [1], "damageRadiuses": [0], "damageDurations": [0],
     "fireRates": [1], "attackRange": [1], "knockbacks": [0], "upgradeCosts": [], "penetration": 1,
     "fireArmSplitChance": 0}
  ]})";
  LogCapture log;
  auto catalogue = LoadTroopCatalogue(path.string());
  EXPECT_TRUE(catalogue.empty());
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("field 'troops[0].unlockWorldId': is missing"));
  EXPECT_TRUE(log.Contains("field 'troops[2].troopType': must be a whole number from 0 to 11"));
  EXPECT_TRUE(LoadTroopCatalogue((dir_ / "missing.json").string()).empty());
}

// Values beyond what the game can hold (ids past 32 bits, negative rates and durations,
// numbers too large for a float) leave the entry out with one line naming its field.
TEST_F(TroopDataTest, OutOfRangeValuesAreNamedByTheirField) {
  const std::string entry = R"({"troopId": ID, "unlockWorldId": 0, "troopType": 0,
     "troopName": "x", "troopDescription": "", "troopImg": "", "troopHandImg": "",
     "eliteTroopImg": "", "eliteTroopHandImg": "", "troopFragmentImg": "", "damages": [1],
     "damageRadiuses": [0], "damageDurations": [DURATION], "fireRates": [RATE],
     "attackRange": [1], "knockbacks": [0], "upgradeCosts": [], "penetration": 1,
     "fireArmSplitChance": 0})";
  struct Case {
    const char *id, *duration, *rate, *field;
  };
  // 8589934592 is 2^33, whose low 32 bits are 0, so cutting it to 32 bits before the range check
  // would turn it into a valid id. 1e39 is a proper JSON number but lies above the largest float,
  // about 3.4e38.
  const Case cases[] = {
      {"0", "0", "1", ""},
      {"8589934592", "0", "1", "field 'troops[0].troopId'"},
      {"0", "-1", "1", "field 'troops[0].damageDurations[0]'"},
      {"0", "0", "-0.5", "field 'troops[0].fireRates[0]'"},
      {"0", "0", "1e39", "field 'troops[0].fireRates[0]'"},
      {"0", "0", "\"fast\"", "field 'troops[0].fireRates[0]': must be a number"},
  };
  auto path = dir_ / "troops.json";
  for (const Case& c : cases) {
    std::string e = entry;
    for (auto [key, value] : {std::pair{"ID", c.id}, {"DURATION", c.duration}, {"RATE", c.rate}})
      e.replace(e.find(key), std::string(key).size(), value);
    std::ofstream(path) << "{\"troops\": [" << e << "]}";
    LogCapture log;
    auto catalogue = LoadTroopCatalogue(path.string());
    if (std::string(c.field).empty()) {
      EXPECT_EQ(catalogue.size(), 1u);
      // gtest evaluates the streamed part only when the check fails, so lines()[0] is not read
      // from an empty list here.
      EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
      continue;
    }
    EXPECT_TRUE(catalogue.empty()) << c.field;
    ASSERT_EQ(log.lines().size(), 1u) << c.field;
    EXPECT_TRUE(log.Contains(path.string() + ": " + c.field)) << log.lines()[0];
  }
}

// A level sold for nothing is refused at load, naming the file and the field; the deck badge and
// the troop popup's Upgrade then go by one rule, which a troop built in code with such a cost
// meets too.
TEST_F(TroopDataTest, NonPositiveUpgradeCostsAreRefusedAndNeverUpgradable) {
  const std::string entry = R"({"troopId": 0, "unlockWorldId": 0, "troopType": 0,
     "troopName": "x", "troopDescription": "", "troopImg": "", "troopHandImg": "",
     "eliteTroopImg": "", "eliteTroopHandImg": "", "troopFragmentImg": "", "damages": [1, 2, 3],
     "damageRadiuses": [0, 0, 0], "damageDurations": [0, 0, 0], "fireRates": [1, 1, 1],
     "attackRange": [1, 1, 1], "knockbacks": [0, 0, 0], "upgradeCosts": COSTS,
     "penetration": 1, "fireArmSplitChance": 0})";
  struct LoadCase {
    const char *costs, *field;
  };
  const LoadCase loads[] = {
      {"[5, 10]", ""},
      {"[5, 0]", "field 'troops[0].upgradeCosts[1]'"},
      {"[-3, 10]", "field 'troops[0].upgradeCosts[0]'"},
  };
  auto path = dir_ / "troops.json";
  for (const LoadCase& c : loads) {
    SCOPED_TRACE(c.costs);
    std::string e = entry;
    e.replace(e.find("COSTS"), 5, c.costs);
    std::ofstream(path) << "{\"troops\": [" << e << "]}";
    LogCapture log;
    auto catalogue = LoadTroopCatalogue(path.string());
    if (std::string(c.field).empty()) {
      EXPECT_EQ(catalogue.size(), 1u);
      EXPECT_TRUE(log.lines().empty());
      continue;
    }
    EXPECT_TRUE(catalogue.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(path.string() + ": " + c.field)) << log.lines()[0];
  }

  TroopDataSO t = Sample();  // four levels, costs {5, 10, 20}
  struct RuleCase {
    std::vector<int32_t> costs;
    int level;
    bool upgradable;
  };
  // A step needs a level from 1 to one below the top, a cost at index level - 1, and that cost
  // above 0. {5, 10} at level 3 fails because index 2 does not exist, though the troop has a
  // fourth level.
  const RuleCase rules[] = {
      {{5, 10, 20}, 1, true},  {{5, 10, 20}, 3, true},  // the last step to the top
      {{5, 10, 20}, 4, false},                          // at the top
      {{5, 10, 20}, 0, false}, {{5, 0, 20}, 2, false},  // nothing to sell at 0
      {{5, -1, 20}, 2, false}, {{5, 10}, 3, false},     // no cost authored
  };
  for (const RuleCase& c : rules) {
    SCOPED_TRACE(c.level);
    t.upgradeCosts = c.costs;
    EXPECT_EQ(t.CanUpgradeFrom(c.level), c.upgradable);
  }
  TroopDataSO tall = Sample();  // the menu sells at most level 15
  // Twenty levels and twenty costs leave the cap of 15 as the one reason for level 15 to be
  // refused.
  tall.damages.assign(20, 1);
  tall.upgradeCosts.assign(20, 5);
  EXPECT_TRUE(tall.CanUpgradeFrom(14));
  EXPECT_FALSE(tall.CanUpgradeFrom(15));
}

}  // namespace
