/*
 * Checks how essence is stored, produced and handed out, from a bare store with a text counter up
 * to a hub in a built level. The hub keeps its amount in such a store, so its tests read and set
 * the amount there. Production depends on the gameplay status and releases on a gap in game time,
 * so status or time scale is set before stepping. Chosen skills must show in the hub with no step
 * in between.
 */
#include <gtest/gtest.h>

#include "battle/skills/skill_controller.h"
#include "battle/supply/essence_availability.h"
#include "battle_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

TEST(EssenceAvailabilityTest, CounterIsRewrittenOncePerWholeUnit) {
  engine::World world;
  auto* counter = engine::GameObject::CreateWith<engine::ui::RectTransform>("Counter")
                      ->AddComponent<engine::ui::Text>();
  EssenceAvailability store;
  store.SetCapacity(10);
  store.fillText = counter;
  // Each write is seen once: the text is blanked after reading it.
  std::vector<std::string> texts;
  for (float v : {0.0f, 0.3f, 0.9f, 1.0f, 1.5f, 12.0f, -3.0f}) {
    store.SetCurrentlyAvailableEssenceAmount(v);
    if (!counter->text().empty()) texts.push_back(counter->text());
    counter->SetText("");
  }
  // -1 -> 0 writes "0"; 0.3 and 0.9 stay at 0; 1.0 writes; 1.5 stays; 12 clamps to 10; -3 to 0.
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "10", "0"}));
  store.availabilityVisualType = EssenceAvailability::AvailabilityVisualType::AVAILABLE_BY_CAPACITY;
  store.SetCapacity(15);  // the bound only: no text, no clamp
  EXPECT_EQ(counter->text(), "");
  // The amount was left at 0, so this reaches 3, a new whole unit, and the text is written with
  // the new bound.
  store.AddEssenceAmount(3);
  EXPECT_EQ(counter->text(), "3/15");
}

class HubTest : public BattleFixture {};

TEST_F(HubTest, ProducesOnlyWhilePlayingAndFillsIn25Seconds) {
  MakeLevel();
  EssenceHub* hub = Hub();
  EXPECT_FLOAT_EQ(hub->essenceAvailability.AvailableEssence(), 0);
  EXPECT_EQ(hub->essenceAvailability.Capacity(), 10);
  engine::Time::SetTimeScale(1);
  for (GameplayStatus s :
       {GameplayStatus::Paused, GameplayStatus::ShopAppeared, GameplayStatus::NotPlaying}) {
    GameManager::SetCurrentGameplayStatus(s);
    Step(2);
    EXPECT_FLOAT_EQ(hub->essenceAvailability.AvailableEssence(), 0);
  }
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
  // 10 units in 25 s is 0.4 per second, so 12.5 s gives 5.
  Step(12.5f);
  EXPECT_NEAR(hub->essenceAvailability.AvailableEssence(), 5, 0.05f);
  EXPECT_FALSE(hub->fullTextObj->activeSelf());
  // 25.1 s in all, just past the fill time, so the amount stops at the capacity.
  Step(12.6f);
  EXPECT_FLOAT_EQ(hub->essenceAvailability.AvailableEssence(), 10);
  EXPECT_TRUE(hub->fullTextObj->activeSelf());
  EXPECT_FALSE(hub->productionVisualObj->activeSelf());
}

TEST_F(HubTest, ReleasesAtMostOnceEveryTwoSecondsOfGameTime) {
  MakeLevel();
  EssenceHub* hub = Hub();
  hub->essenceAvailability.SetCurrentlyAvailableEssenceAmount(10);
  // The first release of a battle is allowed at once.
  ASSERT_TRUE(hub->IsEssenceAvailable(4));
  hub->ReleaseEssenceAmount(4);
  EXPECT_FALSE(hub->IsEssenceAvailable(4));  // enough held, but too soon
  engine::Time::SetTimeScale(0);
  Step(5);  // real time does not count
  EXPECT_FALSE(hub->IsEssenceAvailable(4));
  engine::Time::SetTimeScale(1);
  // Just over the 2 s gap, with the 5 s at time scale 0 left out.
  Step(2.05f);
  EXPECT_TRUE(hub->IsEssenceAvailable(4));
  // The gap is over; 10 - 4 leaves 6, which is short of 6.5.
  EXPECT_FALSE(hub->IsEssenceAvailable(6.5f));
  hub->ReleaseEssenceAmount(-3);  // refused: a negative release would add essence
  EXPECT_FLOAT_EQ(hub->essenceAvailability.AvailableEssence(), 6);
}

TEST_F(HubTest, HubAndUtilitySkillsApplyAtOnce) {
  MakeLevel();
  SkillController* skills = SkillController::Get();
  ASSERT_NE(skills, nullptr);
  SkillData hubSkill;
  hubSkill.HubCapacityChange = 5;
  hubSkill.HubProductionRateChange = 0.5f;
  skills->AddChosenSkill(SkillType::Hub, hubSkill);
  EXPECT_EQ(Hub()->essenceAvailability.Capacity(), 15);
  // The change is a share of the rate: 0.4 * 1.5 = 0.6, not 0.4 + 0.5.
  EXPECT_FLOAT_EQ(Hub()->ProductionRate, 0.6f);
  SkillData box;
  box.EssenceBoxCapacityChange = 2;
  skills->AddChosenSkill(SkillType::Utility, box);
  EXPECT_EQ(EssenceHub::EssenceCountInABox(), 8);
  box.EssenceBoxCapacityChange = -20;  // a box below 1 is refused
  skills->AddChosenSkill(SkillType::Utility, box);
  // 8 - 20 would be -12; the size ends at 1 and does not stay at 8.
  EXPECT_EQ(EssenceHub::EssenceCountInABox(), 1);
}
