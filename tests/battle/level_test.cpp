/*
 * Checks how a battle level starts, ends and takes shop actions, and how its content files are
 * loaded or refused. Tests that need a running level call MakeUi or MakeLevel first, which leave
 * it in level_. A level begins paused at time scale 0, so these tests advance it with Step, which
 * moves real time on. The content tests need no level: they load the shipped files, or JSON
 * written to a folder of their own, and compare both the result and the captured log lines.
 */
#include <gtest/gtest.h>

#include "battle/enemies/enemy_data.h"
#include "battle/enemies/fence.h"
#include "battle/level/item_remove_confirmation.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/waves/wave_data.h"
#include "battle_fixture.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include "tests/fixtures/test_folder.h"

class LevelTest : public BattleFixture {
 protected:
  // The battle's interface root loading the small level, with `coins` shop coins.
  GameplayUiController* MakeUi(int coins = 0, engine::Camera* uiCamera = nullptr) {
    world_->BeginBuild();
    auto* ui = engine::GameObject::Create("Ui")->AddComponent<GameplayUiController>();
    ui->SetUICamera(uiCamera);
    ui->levelHolderT = engine::GameObject::Create("Holder")->transform();
    ui->levelTemplates = {LevelBuilder::LevelTemplate(SmallLayout(), tuning_)};
    world_->EndBuild();
    // levelController() is read only after these frames, which give the controller time to load
    // the level.
    world_->StepFrames(3);
    level_ = ui->levelController();
    // The coins are added before the caller gets ui, so a listener that a test adds to
    // OnShopCoinAdded hears only later changes.
    ui->AddShopCoin(coins);
    return ui;
  }
  using UtilityKind = InGameShopCardTypeData::UtilityCardDataType;
  // The card starts hidden, so shown() turning true later proves that a cancelled action gave it
  // back.
  InGameShopCard* Card(UtilityKind kind, int cost) {
    auto* card = engine::GameObject::Create("Card")->AddComponent<InGameShopCard>();
    card->CardData = std::make_shared<InGameShopCardTypeUtilityData>(kind, cost);
    card->SetView(false);
    return card;
  }
};

// The index wraps in both directions: world 7 of 3 templates gives 1, world -1 gives 2, and an
// empty list gives -1 instead of a division by zero. The panel keeps 200 units from the edge: 540
// - 200 = 340. A half width of 150 is less than that margin, so the panel goes to 0.
TEST(LevelRulesTest, WorldsRepeatTheTemplatesAndPanelsStayInside) {
  struct Case {
    int world, count, index;
  };
  for (Case c :
       {Case{0, 3, 0}, Case{2, 3, 2}, Case{3, 3, 0}, Case{7, 3, 1}, Case{-1, 3, 2}, Case{4, 0, -1}})
    EXPECT_EQ(GameplayUiController::TemplateIndexFor(c.world, c.count), c.index) << c.world;
  EXPECT_FLOAT_EQ(LevelController::ClampConfirmationX(500, 540), 340);
  EXPECT_FLOAT_EQ(LevelController::ClampConfirmationX(-500, 540), -340);
  EXPECT_FLOAT_EQ(LevelController::ClampConfirmationX(100, 540), 100);
  EXPECT_FLOAT_EQ(LevelController::ClampConfirmationX(100, 150), 0);  // no room at all
}

TEST_F(LevelTest, StartsPausedWithOneCartAndCyclesTheDebugTimeScale) {
  GameplayUiController* ui = MakeUi();
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::Paused);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(level_->cartController->GetAllCarts().size(), 1u);
  EXPECT_EQ(ui->ShopCoin(), 0);
  // Shown only in debug.
  EXPECT_FALSE(level_->timeScaleTxt->transform()->parent()->gameObject()->activeSelf());
  // The scales run 2, 3, 4, 1 and start over. The first tap goes from the paused 0 straight to 2,
  // and the fifth shows the wrap.
  std::vector<std::pair<float, std::string>> seen;
  for (int i = 0; i < 5; ++i) {
    level_->OnClickedTimeScale();
    seen.emplace_back(engine::Time::timeScale(), level_->timeScaleTxt->text());
  }
  EXPECT_EQ(seen, (std::vector<std::pair<float, std::string>>{
                      {2, "2x"}, {3, "3x"}, {4, "4x"}, {1, "1x"}, {2, "2x"}}));
}

TEST_F(LevelTest, TheLevelCanvasTakesTheInterfaceCameraAndItsHalfWidth) {
  world_->BeginBuild();
  auto* uiCam = engine::GameObject::Create("UiCamera")->AddComponent<engine::Camera>();
  world_->EndBuild();
  uiCam->orthographicSize = 4;
  uiCam->SetAspect(0.5f);
  MakeUi(0, uiCam);
  EXPECT_EQ(level_->canvas->worldCamera.get(), uiCam);
  // Half the width is orthographicSize times the aspect: 4 * 0.5 = 2.
  EXPECT_FLOAT_EQ(LevelController::HalfScreenWidth(), 2);
}

TEST_F(LevelTest, RemovalIsPaidOnlyWhenConfirmed) {
  GameplayUiController* ui = MakeUi(20);
  Outpost* post = OutpostAt(0);
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  std::vector<int> added;
  ui->OnShopCoinAdded.Add([&](int a) { added.push_back(a); });
  // Cancelling comes first because confirming takes the unit away, and both passes need a unit to
  // remove. Each pass gets a new hidden card.
  for (bool confirm : {false, true}) {
    InGameShopCard* card = Card(UtilityKind::RemoveUnit, 7);
    level_->ShowOutpostRemoveConfimationUi(card, post);
    EXPECT_TRUE(level_->IsActionPending());
    ItemRemoveConfirmation* panel = level_->itemRemoveConfirmation.get();
    EXPECT_EQ(panel->titleTxt->text(), "Want to remove?");
    EXPECT_EQ(panel->yesTxt->text(), "Remove");
    EXPECT_EQ(panel->noTxt->text(), "Cancel");
    Step(0.6f);  // real time: the buttons become usable although the time scale is 0
    confirm ? panel->OnClickYesBtn() : panel->OnClickNoBtn();
    EXPECT_FALSE(level_->IsActionPending());
    EXPECT_EQ(card->shown(), !confirm);
    EXPECT_EQ(post->IsAnyTroopAssigned(), !confirm);
  }
  // Only the confirmed pass costs anything: 20 - 7 = 13, reported as a single change of -7.
  EXPECT_EQ(ui->ShopCoin(), 13);
  EXPECT_EQ(added, std::vector<int>{-7});
}

TEST_F(LevelTest, SwapExchangesBothUnitsAndOffersOnlyOtherHeldOutposts) {
  GameplayUiController* ui = MakeUi(20);
  Outpost* a = OutpostAt(0);
  Outpost* b = OutpostAt(1);
  a->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  // The first round has no partner to swap with. Cancelling it must bring the card back and leave
  // the coins alone.
  InGameShopCard* lonely = Card(UtilityKind::SwapUnits, 5);
  level_->ShowOutpostSwapSelectionUi(lonely, a);
  EXPECT_FALSE(b->clickableBtnObj->activeSelf());  // not bought, no unit: not offered
  level_->OnClickCancelSwap();
  EXPECT_TRUE(lonely->shown());
  EXPECT_EQ(ui->ShopCoin(), 20);

  b->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  // The raw pointers are taken before the swap, so the units can be told apart by identity once
  // they have changed outposts.
  TroopUnit* ua = a->troopUnit.get();
  TroopUnit* ub = b->troopUnit.get();
  InGameShopCard* card = Card(UtilityKind::SwapUnits, 5);
  level_->ShowOutpostSwapSelectionUi(card, a);
  EXPECT_TRUE(b->clickableBtnObj->activeSelf());
  EXPECT_FALSE(a->clickableBtnObj->activeSelf());
  EXPECT_TRUE(b->Droppable()->isPulsing());
  b->OnClickOutpost();  // the tap completes the swap
  EXPECT_EQ(a->troopUnit.get(), ub);
  EXPECT_EQ(b->troopUnit.get(), ua);
  EXPECT_FALSE(b->Droppable()->isPulsing());
  // The charge falls on the completed swap alone: 20 - 5 = 15.
  EXPECT_EQ(ui->ShopCoin(), 15);
  Step(0.3f);
  // The outposts exchange their units at once, but the unit's position is checked only after 0.3
  // s, when it must rest at its parent's origin.
  EXPECT_NEAR(ub->transform()->localPosition().magnitude(), 0, 1e-4f);
}

TEST_F(LevelTest, TheFirstLevelEndDecidesAndThePopupWaitsRealTime) {
  GameplayUiController* ui = MakeUi();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
  // At scale 0 a wait on game time would never end, so the popup can appear below only if its
  // delay runs on real time.
  engine::Time::SetTimeScale(0);
  // The fence's death loses the level. The completion and the second death that follow must change
  // nothing: won stays false and one failure is reported.
  Fence::OnDeath.Invoke();
  ui->LevelComplete();
  Fence::OnDeath.Invoke();
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::NotPlaying);
  // The checks at 1.9 s and 2.1 s bracket the delay, and the count of 1 shows that the later calls
  // queued no second popup.
  Step(1.9f);
  EXPECT_EQ(ui->levelEnd.shown, 0);
  Step(0.2f);
  EXPECT_EQ(ui->levelEnd.shown, 1);
  EXPECT_FALSE(ui->levelEnd.won);
  EXPECT_EQ(ui->levelEnd.failureReports, 1);
  // The level end also lifts the stopped time scale from 0 back to 1.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(LevelContentTest, ShippedLayoutsAndTuningAreSound) {
  engine::LogCapture log;
  std::vector<LevelLayout> layouts = LoadShippedLevelLayouts();
  // Adding a shipped layout means raising this count and giving the new world its own waves, which
  // the next test matches one to one.
  ASSERT_EQ(layouts.size(), 6u);
  for (const LevelLayout& l : layouts) {
    EXPECT_EQ(ValidateLevelLayout(l), "") << l.name;
    EXPECT_GE(l.outposts.size(), 6u);
    EXPECT_LE(l.outposts.size(), 8u);
    EXPECT_TRUE(std::any_of(l.outposts.begin(), l.outposts.end(),
                            [](const OutpostLayout& o) { return o.purchased; }));
  }
  BattleTuning t = LoadShippedBattleTuning();
  EXPECT_EQ(ValidateBattleTuning(t, 6, 4), "");
  EXPECT_TRUE(log.lines().empty());
}

// Every layout has its own waves: a world missing from waves.json would silently replay the
// waves of another (the list wraps), and each world ends on a boss.
TEST(LevelContentTest, EveryShippedWorldHasItsOwnWavesEndingOnABoss) {
  // IsBoss asks the catalogue, so it is set before the waves are examined. Loading it ahead of the
  // capture keeps its own log lines out of the check below.
  EnemyCatalogue::Set(LoadShippedEnemyCatalogue());
  engine::LogCapture log;
  const std::vector<LevelLayout> layouts = LoadShippedLevelLayouts();
  const std::vector<WorldWave> worlds = LoadShippedWorldWaves();
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(worlds.size(), layouts.size());
  for (size_t w = 0; w < worlds.size(); ++w) {
    // The ASSERT leaves the test before back() could be called on an empty list, which is
    // undefined behaviour.
    ASSERT_GE(worlds[w].WaveCount(), 6) << "world " << w;
    const WaveDataSO& last = worlds[w].Waves.back();
    EXPECT_TRUE(std::any_of(
        last.enemyForWaves.begin(), last.enemyForWaves.end(),
        [](const EnemySpawnData& row) { return EnemyCatalogue::IsBoss(row.enemyType); }))
        << "world " << w;
  }
}

// An outpost on the same track point as a hub joint would be passed by the empty cart on its
// way to the hub and served only a lap later.
TEST_F(LevelTest, NoOutpostSitsOnTheTrackPointOfAHubJoint) {
  std::vector<LevelLayout> layouts = LoadShippedLevelLayouts();
  // The plain layout is checked too, since it is played in place of a broken one.
  layouts.push_back(NeutralLevelLayout());
  for (const LevelLayout& layout : layouts) {
    MakeLevel(layout);
    Cart* cart = FirstCart();
    ASSERT_NE(cart, nullptr) << layout.name;
    for (const Cart::OutpostWithDistance& o : cart->outpostsWithDistances) {
      for (float joint : cart->jointsAtDistances()) {
        float d = std::fabs(o.distance - joint);
        // Distances are fractions of a closed lap, so the gap is taken the shorter way round: 0.99
        // and 0.01 differ by 0.98 but lie only 0.02 apart.
        EXPECT_GT(std::min(d, 1 - d), 0.01f) << layout.name << " " << o.outpost->name();
      }
    }
    engine::Destroy(level_->gameObject());
    // The frame lets the destroyed level go before the next layout is built, so FirstCart does not
    // meet a cart of the old one.
    world_->StepFrames(1);
  }
}

// A broken world keeps its number: the worlds after it do not move down, and it plays the
// plain layout.
TEST(LevelContentTest, ABrokenLayoutKeepsItsPlaceAndPlaysThePlainLevel) {
  const std::string shipped = engine::Application::contentPath();
  auto dir = hubline::testing::FreshFolder("broken-world");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "levels");
  // Two of the four entries are bad in different ways: a file with a bad value, and a number where
  // a file name belongs. Each good entry follows a bad one, so a dropped entry would show as a
  // shifted index.
  std::ofstream(dir / "levels" / "levels.json")
      << R"({"levels": ["broken.json", "world_1_bend.json", 7, "world_2_quarry.json"]})";
  // 1e39 is a valid JSON number and fits a double, but it lies beyond the largest float, about
  // 3.4e38.
  std::ofstream(dir / "levels" / "broken.json")
      << R"({"tracks": [{"joints": [[[0,0],[1,0]]]}], "outposts": [{"position": [0, 1e39]}]})";
  for (const char* f : {"world_1_bend.json", "world_2_quarry.json"})
    std::filesystem::copy_file(shipped + "/levels/" + f, dir / "levels" / f);
  engine::Application::SetContentPath(dir.string());
  engine::LogCapture log;
  std::vector<LevelLayout> layouts = LoadShippedLevelLayouts();
  // The content path is shared by the whole process. It is put back before the first ASSERT, which
  // can leave the test early and would then make later tests read this folder.
  engine::Application::SetContentPath(shipped);
  ASSERT_EQ(layouts.size(), 4u);
  EXPECT_EQ(layouts[0].name, "Plain");
  EXPECT_EQ(layouts[1].name, "Bend");
  EXPECT_EQ(layouts[2].name, "Plain");
  EXPECT_EQ(layouts[3].name, "Quarry");
  EXPECT_EQ(ValidateLevelLayout(NeutralLevelLayout()), "");
  // Each bad entry is logged once. Three texts are looked for in two lines because the complaint
  // about broken.json and its fallback share a line.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("broken.json: field 'outposts[0].position[1]'"));
  EXPECT_TRUE(log.Contains("world 0 plays the plain layout"));
  EXPECT_TRUE(log.Contains("levels.json: field 'levels[2]': must be a text"));
  std::filesystem::remove_all(dir);
}

// Values are checked at load: type, finiteness, range; one line names file and field.
TEST(LevelContentTest, ContentValuesAreRangeCheckedWithFileAndField) {
  auto dir = hubline::testing::FreshFolder("content-values");
  std::filesystem::create_directories(dir);
  const std::string layoutPath = (dir / "level.json").string();
  const std::string tuningPath = (dir / "tuning.json").string();
  const std::string good = R"({"tracks": [{"joints": [[[0,0],[1.2,0]]]}],
                               "outposts": [{"position": [0, 2], "purchased": true}]})";
  // A sound layout must load first, so that the refusals below can be put down to the altered
  // values.
  std::ofstream(layoutPath) << good;
  EXPECT_TRUE(LoadLevelLayout(layoutPath).has_value());

  struct Case {
    std::string json, field;
  };
  const Case layouts[] = {
      {R"({"tracks": [{"joints": [[[0,0],[1,0]]]}],
           "outposts": [{"position": [0, 2], "purchased": "yes"}]})",
       "field 'outposts[0].purchased': must be true or false"},
      {R"({"tracks": [{"width": 1e39, "joints": [[[0,0],[1,0]]]}], "outposts": []})",
       "field 'tracks[0].width'"},
      {R"({"tracks": [{"radius": -1, "joints": [[[0,0],[1,0]]]}], "outposts": []})",
       "field 'tracks[0].radius'"},
      {R"({"tracks": "none", "outposts": []})", "field 'tracks': must be a list"},
  };
  for (const Case& c : layouts) {
    std::ofstream(layoutPath) << c.json;
    engine::LogCapture log;
    EXPECT_FALSE(LoadLevelLayout(layoutPath).has_value()) << c.json;
    ASSERT_EQ(log.lines().size(), 1u) << c.json;
    EXPECT_TRUE(log.Contains(layoutPath + ": " + c.field)) << log.lines()[0];
  }

  // 4294967311 is 2^32 + 15: cut to 32 bits it would pass as a plausible 15, so the range has to
  // be checked before narrowing. In the last row 0 is accepted, and 12 is reported by its index,
  // 1.
  const Case tunings[] = {
      {R"({"cartBaseMoveSpeed": 1e39})", "field 'cartBaseMoveSpeed'"},
      {R"({"cartBaseMoveSpeed": true})", "field 'cartBaseMoveSpeed': must be a number"},
      {R"({"cartExtraSpeedPerPusher": -0.2})", "field 'cartExtraSpeedPerPusher'"},
      {R"({"shopAutoCloseSeconds": -5})", "field 'shopAutoCloseSeconds'"},
      {R"({"troopUnitCapacity": 4294967311})", "field 'troopUnitCapacity'"},
      {R"({"troopUnitCapacity": 15.5})", "field 'troopUnitCapacity'"},
      {R"({"watchUnitKinds": [0, 12]})", "field 'watchUnitKinds[1]'"},
  };
  for (const Case& c : tunings) {
    std::ofstream(tuningPath) << c.json;
    engine::LogCapture log;
    // A refused layout gives no value, but a refused tuning still gives an object, with the speed
    // and the capacity at their defaults.
    BattleTuning t = LoadBattleTuning(tuningPath);
    EXPECT_FLOAT_EQ(t.cartBaseMoveSpeed, BattleTuning().cartBaseMoveSpeed) << c.json;
    EXPECT_EQ(t.troopUnitCapacity, BattleTuning().troopUnitCapacity) << c.json;
    ASSERT_EQ(log.lines().size(), 1u) << c.json;
    EXPECT_TRUE(log.Contains(tuningPath + ": " + c.field)) << log.lines()[0];
  }
  // A shopAutoCloseSeconds of -1 is accepted although -5 is refused above, so a plain "not
  // negative" check would break this case.
  std::ofstream(tuningPath) << R"({"cartBaseMoveSpeed": 0.8, "shopAutoCloseSeconds": -1})";
  EXPECT_FLOAT_EQ(LoadBattleTuning(tuningPath).cartBaseMoveSpeed, 0.8f);
  std::filesystem::remove_all(dir);
}

TEST(LevelContentTest, BrokenContentIsRejectedWithFileFieldAndProblem) {
  auto dir = hubline::testing::FreshFolder("battle-content");
  std::filesystem::create_directories(dir);
  struct Case {
    std::string json, expect;
  };
  // The expected text is only a part of the message. In the third case the points (0,0), (1,0),
  // (1,1) turn counter-clockwise with y upwards, which is refused.
  const Case cases[] = {
      {R"({"tracks": [], "outposts": []})", "tracks: a level needs at least one track"},
      {R"({"tracks": [{"joints": []}], "outposts": [{"position": [0,0]}]})", "joints"},
      {R"({"tracks": [{"joints": [[[0,0],[1,0]]], "points": [[0,0],[1,0],[1,1]]}],
           "outposts": [{"position": [0,0]}]})",
       "clockwise"},
      {R"({"tracks": [{"joints": [[[0,0],[1,0]]]}], "outposts": [{"position": [0,0]}],
           "parkingRange": [0.5, 1.0]})",
       "parkingRange"},
      {R"({"tracks": [{"joints": [[[0,0],[1,"x"]]]}], "outposts": []})", "tracks[0].joints[0][1]"},
      {"{", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string path = (dir / "level.json").string();
    std::ofstream(path) << c.json;
    engine::LogCapture log;
    EXPECT_FALSE(LoadLevelLayout(path).has_value()) << c.json;
    ASSERT_EQ(log.lines().size(), 1u) << c.json;
    EXPECT_NE(log.lines()[0].find(path), std::string::npos);
    EXPECT_NE(log.lines()[0].find(c.expect), std::string::npos) << log.lines()[0];
  }
  // A capacity of 5 is too small for the same 6 and 4 with which the shipped tuning passes, and
  // the problem text must name the field.
  BattleTuning small;
  small.troopUnitCapacity = 5;
  EXPECT_NE(ValidateBattleTuning(small, 6, 4).find("troopUnitCapacity"), std::string::npos);
  engine::LogCapture log;
  // 3.5 against 4 is refused with a log line, while 10 against 4 passes in silence, hence one line
  // for the two calls.
  EXPECT_FALSE(CheckHubHoldsACart(3.5f, 4));
  EXPECT_TRUE(CheckHubHoldsACart(10, 4));
  EXPECT_EQ(log.lines().size(), 1u);
  std::filesystem::remove_all(dir);
}
