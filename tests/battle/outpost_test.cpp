/*
 * Plays outposts of a built level as the game would: cards add units, boxes land, shots are paid
 * and taps arrive, and the tests read the results from the outpost and its unit. A unit card leads
 * from the outpost to its unit, whose container holds the troops and whose single essence store
 * feeds them. Four cards fill the container, and a fifth starts a delayed fusion into one elite.
 * Time is stepped by hand, so delays are checked just before and just after they end.
 */
#include <gtest/gtest.h>

#include "battle/skills/skill_controller.h"
#include "battle/troops/troop.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle_fixture.h"

class OutpostTest : public BattleFixture {};

TEST_F(OutpostTest, PromisedEssenceFollowsReservationsLandingsAndShots) {
  MakeLevel();
  Outpost* post = OutpostAt(0);
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 0);          // bought, no unit
  EXPECT_EQ(OutpostAt(1)->RequiredProbableEssenceBoxToFill(), 0);  // not bought
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  world_->StepFrames(1);
  TroopUnit* unit = post->troopUnit.get();
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 2);
  // Reserving both boxes brings the request to 0 before anything lands. Each landing has to use up
  // its reservation: were two boxes still promised after the three shots below, the request would
  // stay 0 instead of rising to 1.
  post->AddProbableAmmoBox(2);
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 0);
  post->AddEssenceBox(1);
  post->AddEssenceBox(1);
  EXPECT_FLOAT_EQ(unit->essenceAvailability.AvailableEssence(), 12);
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 0);
  // Every troop of the unit pays from the one store.
  Troop* troop = unit->troopContainerRt->GetChild(0)->GetComponent<Troop>();
  ASSERT_TRUE(troop && troop->initialised());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(troop->TryPayShot());
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 1);
  EssenceHub::SetEssenceCountInABox(0);  // a broken box size asks for nothing
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 0);
}

TEST_F(OutpostTest, UnitCardsPlaceOneToFourTroopsThenTheElite) {
  MakeLevel();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  // Game time stands still for the whole test, so placing troops and the fusion's delay must both
  // work without it.
  engine::Time::SetTimeScale(0);
  Outpost* post = OutpostAt(0);
  post->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  TroopUnit* unit = post->troopUnit.get();
  engine::Transform* box = unit->troopContainerRt.get();
  // Offsets are half the container's size, in the container's own space. Three troops, for
  // example, stand as one at the top centre and two at the bottom corners.
  const float a = unit->containerSize.x / 2, c = unit->containerSize.y / 2;
  const std::vector<std::vector<engine::Vector2>> places = {{{0, 0}},
                                                            {{-a, 0}, {a, 0}},
                                                            {{0, c}, {-a, -c}, {a, -c}},
                                                            {{-a, c}, {a, c}, {-a, -c}, {a, -c}}};
  int sounds = 0;
  for (int level = 1; level <= 4; ++level) {
    if (level > 1) post->AddNewTroopUnit(UNIT_TYPE::ARCHER);
    // A card sets out the whole group again with one sound per troop, so the totals run 1, 3, 6,
    // 10.
    sounds += level;
    EXPECT_EQ(unit->currentLevel, level);
    ASSERT_EQ(box->childCount(), level);
    for (int i = 0; i < level; ++i) {
      engine::Vector3 local = box->InverseTransformPoint(box->GetChild(i)->position());
      EXPECT_NEAR(local.x, places[level - 1][i].x, 1e-5f) << level << "/" << i;
      EXPECT_NEAR(local.y, places[level - 1][i].y, 1e-5f) << level << "/" << i;
    }
    EXPECT_EQ(BattleSounds::Count(Sound::TroopDeployed), sounds);
  }
  // Four cards of one kind add its skill to the pool once.
  EXPECT_EQ(SkillController::Get()->poolAdditions(), 1);
  EXPECT_TRUE(SkillController::Get()->IsInPool(SkillType::ARCHER));
  // The fifth card: the troops go at once, the elite stands 3 s of real time later.
  post->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  EXPECT_EQ(box->childCount(), 0);
  EXPECT_TRUE(post->IsHoldingEliteTroop());
  Step(2.9f);
  EXPECT_EQ(box->childCount(), 0);
  Step(0.2f);
  ASSERT_EQ(box->childCount(), 1);
  engine::Vector3 local = box->InverseTransformPoint(box->GetChild(0)->position());
  EXPECT_NEAR(local.y, -0.1f, 1e-5f);
}

TEST_F(OutpostTest, RemovingAUnitDuringTheFusionBuildsNothing) {
  MakeLevel();
  Outpost* post = OutpostAt(0);
  for (int i = 0; i < 5; ++i) post->AddNewTroopUnit(UNIT_TYPE::NINJA);
  // The removal comes within the 3 s fusion delay, and the 4 s step passes its end, so an elite
  // still pending would show up in the holder.
  post->RemoveTroopUnit();
  EXPECT_FALSE(post->IsAnyTroopAssigned());
  Step(4);
  EXPECT_EQ(post->troopUnitHolderT->childCount(), 0);
}

TEST_F(OutpostTest, AUnitCardOnANotBoughtOutpostBuysItFirst) {
  MakeLevel();
  Outpost* post = OutpostAt(1);
  EXPECT_FALSE(post->IsPurchased());
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  EXPECT_TRUE(post->IsPurchased());
  EXPECT_FALSE(post->notPurchasedObj->activeSelf());
  EXPECT_EQ(BattleSounds::Count(Sound::CartDeployed), 2);  // the first cart, then the purchase
  // Giving the outpost back plays no sound and drops the unit's request for boxes.
  post->SetAsNotPurchased();
  EXPECT_EQ(BattleSounds::Count(Sound::CartDeployed), 2);
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 0);
}

TEST_F(OutpostTest, ATapTogglesTheRangeCircle) {
  MakeLevel();
  Outpost* post = OutpostAt(0);
  post->OnClickOutpost();  // no unit: nothing
  Step(0.6f);
  EXPECT_FLOAT_EQ(post->rangeCircleScale(), 0);
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  post->OnClickOutpost();
  Step(0.6f);
  const TroopDataSO* data = gm_->GetTroopData(UNIT_TYPE::MILITARY);
  float diameter = 2 * data->GetAttackRange(data->GetCurrentLevel());
  engine::Rect b = post->troopRangeAreaSr->localBounds();
  // The scale divides the wanted diameter by the longer side of the sprite's bounds: a range of 3
  // on a sprite 2 wide gives 6 / 2 = 3.
  EXPECT_NEAR(post->rangeCircleScale(), diameter / std::max(b.width, b.height), 1e-4f);
  post->OnClickOutpost();
  Step(0.6f);
  EXPECT_FLOAT_EQ(post->rangeCircleScale(), 0);
}
