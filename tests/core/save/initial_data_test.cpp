/*
 * Checks how the starting data of a new player is loaded from JSON, both from the shipped assets
 * and from files the tests write. A valid file gives a holder object whose rows or record become
 * the first save data; a bad or missing one gives neutral defaults and a single log line. Where
 * the log matters the load runs under a LogCapture, so silence on good input is checked as
 * strictly as the error line on bad input.
 */
#include "core/save/initial_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/log.h"
#include "tests/core/save/save_test_support.h"

namespace {

class InitialDataTest : public DataFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& json) {
    std::string path = folder_ + "/" + name;
    std::ofstream(path) << json;
    return path;
  }
};

TEST_F(InitialDataTest, ShippedAssetsDescribeANewPlayer) {
  engine::LogCapture log;
  PlayerDataSO player = PlayerDataSO::LoadShipped();
  EXPECT_EQ(player.playerData.currentWorldId, 0);
  EXPECT_EQ(player.playerData.showedTutorialFlags, 0);
  EXPECT_FALSE(player.playerData.isGameplayTutorialFinished);
  EconomyData economy = EconomyDataSO::LoadShipped().GetInitialEconomyData();
  EXPECT_TRUE(economy.economyData && economy.troopFragmentsData);
  // The result is not used; a fault in the preference asset would show as a line in the log.
  PreferenceDataSO::LoadShipped();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(InitialDataTest, LaterEconomyRowWinsAndMapsAreNew) {
  std::string path = Write("economy.json", R"({
    "initialEconomyData": [{"economyType": "COIN", "amount": 100},
                           {"economyType": "SKILL_TOKEN", "amount": 5},
                           {"economyType": "COIN", "amount": 250}],
    "initialFragmentData": [{"fragmentInd": 3, "amount": 7}, {"fragmentInd": 3, "amount": 9}]})");
  EconomyDataSO so = EconomyDataSO::Load(path);
  EconomyData a = so.GetInitialEconomyData();
  // Rows are applied in order, so the second COIN row overwrites 100 with 250 and three rows leave
  // two currencies. Fragment 3 goes from 7 to 9 in the same way.
  EXPECT_EQ(a.economyData->GetOr(ECONOMY_TYPE::COIN, 0), 250);
  EXPECT_EQ(a.economyData->GetOr(ECONOMY_TYPE::SKILL_TOKEN, 0), 5);
  EXPECT_EQ(a.economyData->size(), 2u);
  EXPECT_EQ(a.troopFragmentsData->GetOr(3, 0), 9);
  // Changing one result must not reach the next: GetInitialEconomyData builds its maps anew from
  // the rows on each call.
  a.economyData->Set(ECONOMY_TYPE::GEM, 1);
  EXPECT_FALSE(so.GetInitialEconomyData().economyData->ContainsKey(ECONOMY_TYPE::GEM));
}

TEST_F(InitialDataTest, PlayerAssetFeedsInitializeData) {
  PlayerDataSO so = PlayerDataSO::Load(Write("player.json", R"({"playerData":
      {"currentWorldId": 2, "showedTutorialFlags": 1, "isGameplayTutorialFinished": true}})"));
  PlayerData p = so.playerData;
  // InitializeData keeps the world, flags and tutorial state that came from the asset and fills in
  // the deck and the levels. Each id gets level 1 in the order given, and the first deck slot is 1
  // even though 1 is not among the ids.
  p.InitializeData(std::vector<int32_t>{5, 0, 7});
  EXPECT_EQ(p.currentWorldId, 2);
  EXPECT_EQ(p.showedTutorialFlags, 1);
  EXPECT_TRUE(p.isGameplayTutorialFinished);
  EXPECT_EQ(*p.troopDeckSlots, (std::vector<int32_t>{1, -1, -1, -1, -1}));
  ASSERT_EQ(p.troopLevelData->size(), 3u);
  EXPECT_EQ(p.troopLevelData->entries()[0], (std::pair<int32_t, int32_t>{5, 1}));
}

TEST_F(InitialDataTest, BadFilesGiveOneLineNamingFileAndFieldAndNeutralDefaults) {
  struct Case {
    const char* json;
    const char* field;
  };
  // 1.5 is not a whole number, 2147483648 is one more than an int32_t can hold, and an unknown
  // field is refused just as a missing one is.
  const Case economyCases[] = {
      {"{", "(file)"},
      {R"({"initialEconomyData": [{"economyType": "COINS", "amount": 1}], "initialFragmentData": []})",
       "initialEconomyData[0].economyType"},
      {R"({"initialEconomyData": [{"economyType": "GEM", "amount": 1.5}], "initialFragmentData": []})",
       "initialEconomyData[0].amount"},
      {R"({"initialEconomyData": [], "initialFragmentData": [{"fragmentInd": 1}]})",
       "initialFragmentData[0].amount"},
      {R"({"initialEconomyData": [], "initialFragmentData": [], "extra": 1})", "extra"},
      // A new player starts owing nothing.
      {R"({"initialEconomyData": [{"economyType": "COIN", "amount": -1}], "initialFragmentData": []})",
       "initialEconomyData[0].amount"},
      {R"({"initialEconomyData": [{"economyType": "COIN", "amount": 2147483648}], "initialFragmentData": []})",
       "initialEconomyData[0].amount"},
      {R"({"initialEconomyData": [], "initialFragmentData": [{"fragmentInd": 1, "amount": -3}]})",
       "initialFragmentData[0].amount"},
      {R"({"initialEconomyData": [], "initialFragmentData": [{"fragmentInd": -1, "amount": 3}]})",
       "initialFragmentData[0].fragmentInd"},
  };
  for (const Case& c : economyCases) {
    std::string path = Write("economy.json", c.json);
    engine::LogCapture log;
    EconomyDataSO so = EconomyDataSO::Load(path);
    EXPECT_TRUE(so.initialEconomyData.empty() && so.initialFragmentData.empty()) << c.json;
    ASSERT_EQ(log.lines().size(), 1u) << c.json;
    EXPECT_TRUE(log.Contains(path)) << log.lines()[0];
    // The quotes around the name make this match the full field path, not just the start of a
    // longer one.
    EXPECT_TRUE(log.Contains(std::string("'") + c.field + "'")) << log.lines()[0];
  }

  // 2147483647 fits an int32_t, so its refusal shows a tighter upper limit on the world id.
  const Case playerCases[] = {
      {R"({"playerData": {"currentWorldId": -1, "showedTutorialFlags": 0,
           "isGameplayTutorialFinished": false}})",
       "playerData.currentWorldId"},
      {R"({"playerData": {"currentWorldId": 2147483647, "showedTutorialFlags": 0,
           "isGameplayTutorialFinished": false}})",
       "playerData.currentWorldId"},
      {R"({"playerData": {"currentWorldId": 1, "showedTutorialFlags": 0}})",
       "playerData.isGameplayTutorialFinished"},
  };
  for (const Case& c : playerCases) {
    std::string path = Write("player.json", c.json);
    engine::LogCapture log;
    PlayerDataSO so = PlayerDataSO::Load(path);
    EXPECT_EQ(so.playerData, PlayerData{});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(std::string("'") + c.field + "'")) << log.lines()[0];
  }

  engine::LogCapture log;
  PreferenceDataSO pref = PreferenceDataSO::Load(folder_ + "/missing.json");
  EXPECT_EQ(pref.preferenceData, PreferenceData{});
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
