// Experience, the pool and the running skill sums of the battle.
#include <gtest/gtest.h>

#include "battle/enemies/fence.h"
#include "skill_fixture.h"

namespace {

using SkillControllerTest = SkillFixture;

// Drives the skill controller through a headless battle, with points going in by AddXp and choices
// by OnSkillSelected. Points that reach the maximum during play open the popup and pause the game,
// while a choice adds to the sums of its kind and may take its entry out of the pool. Choices are
// made by pool index, so the tests depend on the order of the entries and on which of them have
// used up their count. The sums are then read back through the getters, the hub, the fence and the
// troop damage.
TEST_F(SkillControllerTest, TheTenthDeathInPlayLevelsUpAndOtherStatusesBankTheirPoints) {
  engine::GameObject* barObj = engine::GameObject::Create("Bar");
  auto* bar = barObj->AddComponent<engine::ui::Slider>();
  skills_->xpSlider = bar;
  Play();
  // The first maximum is 10, so nine points leave the bar at 9 / 10 and the tenth opens the
  // choice.
  for (int i = 0; i < 9; ++i) skills_->AddXp(1);
  EXPECT_FALSE(popup_->IsOpen());
  Step(0.4f);
  EXPECT_NEAR(bar->value(), 0.9f, 1e-5f);
  skills_->AddXp(1);
  EXPECT_TRUE(popup_->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(skills_->xpVal(), 0);
  // The maximum grows by 11 here and by 12 at the next level: 10, 21, 33. The ten points are
  // spent, so the count starts again at 0.
  EXPECT_EQ(skills_->xpMx(), 21);
  Step(0.4f);
  EXPECT_FLOAT_EQ(bar->value(), 1) << "the bar fills before the points are taken off";
  Card(0)->OnClickCard();
  Step(1.0f);
  EXPECT_FALSE(popup_->IsOpen());
  EXPECT_FLOAT_EQ(bar->value(), 0) << "after the choice the bar shows the rest";

  // In the shop and after the level's end the points count, but no choice comes.
  for (GameplayStatus status : {GameplayStatus::ShopAppeared, GameplayStatus::NotPlaying}) {
    // The bank goes from 0 to 15 in the shop and to 30 after the end. It passes 21 in the second
    // status and still opens nothing.
    GameManager::SetCurrentGameplayStatus(status);
    for (int i = 0; i < 15; ++i) skills_->AddXp(1);
    EXPECT_FALSE(popup_->IsOpen());
  }
  EXPECT_EQ(skills_->xpVal(), 30);
  // The next point in play levels up once: 31 - 21 leaves 10 of 33.
  Play();
  skills_->AddXp(1);
  EXPECT_TRUE(popup_->IsOpen());
  EXPECT_EQ(skills_->xpVal(), 10);
  EXPECT_EQ(skills_->xpMx(), 33);
}

// Follows pool indexes as entries go: hub is 0, archer damage 1 and archer fire rate 2. A spent
// entry is erased and the later ones move down, which is why index 1 is chosen three times below
// and means fire rate the third time.
TEST_F(SkillControllerTest, ASkillLeavesThePoolAtItsMostUsesAndComesBackWithANewUnit) {
  UseCatalogue(
      {{SkillType::Hub, {Skill(1, &SkillData::HubCapacityChange, 5)}},
       {SkillType::ARCHER,
        {Skill(2, &SkillData::DamageChange, 0.2f), Skill(1, &SkillData::FireRateChange, 0.1f)}}});
  EXPECT_FALSE(skills_->IsInPool(SkillType::ARCHER)) << "troop skills wait for the first unit";
  OutpostAt(0)->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  ASSERT_EQ(skills_->availableSkillsPool().size(), 3u);
  // Two archer skills came in with one unit, and that counts as one addition.
  EXPECT_EQ(skills_->poolAdditions(), 1);

  skills_->OnSkillSelected(1);  // archer damage, 1 of 2
  ASSERT_EQ(skills_->availableSkillsPool().size(), 3u);
  EXPECT_EQ(skills_->GetAvailableSkillData(1)->thisSkillSelectionCount, 1);
  skills_->OnSkillSelected(1);  // 2 of 2: gone
  ASSERT_EQ(skills_->availableSkillsPool().size(), 2u);
  skills_->OnSkillSelected(1);  // archer fire rate, its only use
  EXPECT_FALSE(skills_->IsInPool(SkillType::ARCHER));
  // Removing the unit keeps nothing from coming back; a new unit of the kind brings the
  // skills again with fresh counts.
  OutpostAt(0)->RemoveTroopUnit();
  OutpostAt(0)->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  ASSERT_EQ(skills_->availableSkillsPool().size(), 3u);
  EXPECT_EQ(skills_->GetAvailableSkillData(1)->thisSkillSelectionCount, 0);
  // The sums outlive the pool entries: two damage choices of 0.2 still give 0.4 although the new
  // entry starts from count 0.
  EXPECT_FLOAT_EQ(skills_->SumOfSkillsInThisLevelplay(SkillType::ARCHER)->DamageChange, 0.4f);
}

TEST_F(SkillControllerTest, GettersReadTheSumsOfTheChosenSkills) {
  // One entry may carry several changes; choosing it adds all of its fields to the hub's sums.
  SkillData both = Skill(3, &SkillData::HubCapacityChange, 5);
  both.HubProductionRateChange = 0.25f;
  SkillData heal = Skill(2, &SkillData::BaseHeal, 0.25f);
  UseCatalogue({{SkillType::Hub, {both}},
                {SkillType::Cart, {Skill(3, &SkillData::CartCapacityChange, 1)}},
                {SkillType::Utility, {Skill(2, &SkillData::EssenceBoxCapacityChange, 2), heal}},
                {SkillType::MILITARY, {Skill(3, &SkillData::DamageChange, 0.2f)}}});
  // Without sums: the record's values and the base sizes.
  EXPECT_EQ(SkillController::GetHubData().capacity, 10);
  EXPECT_FLOAT_EQ(SkillController::GetHubData().productionRate, 0.4f);
  EXPECT_EQ(SkillController::GetCartData(), 4);
  EXPECT_EQ(SkillController::GetUtilityData(), 6);
  const TroopDataSO* troop = gm_->GetTroopData(UNIT_TYPE::MILITARY);
  const float raw = troop->GetDamage(1, false);

  // The entries are hub 0, cart 1, box 2 and heal 3. No count reaches its maximum here, so no
  // index shifts between the choices.
  skills_->OnSkillSelected(0);  // hub
  skills_->OnSkillSelected(0);
  skills_->OnSkillSelected(1);  // cart
  skills_->OnSkillSelected(2);  // box
  EXPECT_EQ(SkillController::GetHubData().capacity, 20);
  // Rate changes are summed and then applied to the base once: 0.4 * (1 + 0.25 + 0.25) = 0.6.
  // Capacity is a plain sum, 10 + 5 + 5.
  EXPECT_FLOAT_EQ(SkillController::GetHubData().productionRate, 0.4f * 1.5f);
  EXPECT_EQ(SkillController::GetCartData(), 5);
  EXPECT_EQ(SkillController::GetUtilityData(), 8);
  EXPECT_EQ(EssenceHub::EssenceCountInABox(), 8) << "the hub hears the utility choice";
  EXPECT_EQ(Hub()->essenceAvailability.Capacity(), 20);

  Fence* fence = level_->Fence();
  ASSERT_NE(fence, nullptr);
  const int healAt = 3;
  ASSERT_FLOAT_EQ(skills_->GetAvailableSkillData(healAt)->skillData.BaseHeal, 0.25f);
  // Half the health is taken first, so a heal of a quarter of the maximum fits in without reaching
  // the top.
  fence->TakeDamage(fence->MaxHealth() * 0.5f, engine::Vector3{});
  const float hurt = fence->Health();
  skills_->OnSkillSelected(healAt);
  EXPECT_FLOAT_EQ(fence->Health(), hurt + fence->MaxHealth() * 0.25f);

  OutpostAt(0)->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  // A new kind is appended at the end of the pool, so its single skill has the last index. With
  // three uses allowed it is still there for the second choice.
  const int military = static_cast<int>(skills_->availableSkillsPool().size()) - 1;
  skills_->OnSkillSelected(military);
  skills_->OnSkillSelected(military);
  EXPECT_FLOAT_EQ(troop->GetDamage(1, false), raw * 1.4f);
  EXPECT_FLOAT_EQ(troop->GetDamage(1, true), raw * 4.5f * 1.4f);
  // No archer skill was chosen, so there is no sum to return, which differs from a sum of zeros.
  EXPECT_FALSE(skills_->GetTroopSkillData(UNIT_TYPE::ARCHER).has_value());
}

TEST_F(SkillControllerTest, DrawsThreeDifferentSkillsAndRepeatsTheFirstWhenThePoolIsShort) {
  for (int seed = 0; seed < 50; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed));
    std::array<int, 3> picks = skills_->SkillChoice();
    // Sorting puts equal picks side by side for adjacent_find, and makes the first and last picks
    // enough to check the range.
    std::sort(picks.begin(), picks.end());
    EXPECT_TRUE(std::adjacent_find(picks.begin(), picks.end()) == picks.end()) << seed;
    EXPECT_GE(picks[0], 0);
    EXPECT_LT(picks[2], static_cast<int>(skills_->availableSkillsPool().size()));
  }
  // With two entries the draw doesn't use the second one either: all three picks are the first,
  // and each draw logs one line.
  for (size_t size : {1u, 2u}) {
    UseCatalogue({{SkillType::Hub,
                   std::vector<SkillData>(size, Skill(1, &SkillData::HubCapacityChange, 1))}});
    engine::LogCapture log;
    std::array<int, 3> picks = skills_->SkillChoice();
    EXPECT_EQ(picks[1], picks[0]);
    EXPECT_EQ(picks[2], picks[0]);
    EXPECT_EQ(log.Count("Can't select skill set"), 1u);
  }
}

// Regression: a level-up with nothing left to offer drew from an empty pool.
TEST_F(SkillControllerTest, AnEmptyPoolKeepsPlayGoingAndThePointsForLater) {
  UseCatalogue({{SkillType::ARCHER, {Skill(1, &SkillData::DamageChange, 0.2f)}}});
  ASSERT_TRUE(skills_->availableSkillsPool().empty());
  Play();
  engine::LogCapture log;
  // The tenth point already reaches the maximum, and so do the four after it, yet one line is
  // logged for all of them. The maximum stays at 10 because no level was gained.
  for (int i = 0; i < 14; ++i) skills_->AddXp(1);
  EXPECT_FALSE(popup_->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(skills_->xpVal(), 14);
  EXPECT_EQ(skills_->xpMx(), 10);
  EXPECT_EQ(log.lines().size(), 1u);
  // Once skills come in, the next point levels up with what was kept.
  OutpostAt(0)->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  // The fifteenth point spends 10 and leaves 5 towards 21.
  skills_->AddXp(1);
  EXPECT_TRUE(popup_->IsOpen());
  EXPECT_EQ(skills_->xpVal(), 5);
  EXPECT_EQ(skills_->xpMx(), 21);
}

}  // namespace
