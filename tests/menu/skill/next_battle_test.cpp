// Nodes bought on the skill page reach the next battle: the hub's production rate and capacity
// and the fence's health start from the sums of the bought nodes.
#include "core/ui/ui_builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "menu/skill/skill_tree_scroll_controller.h"
#include "menu/skill/skill_view.h"
#include "menu/skill/skill_view_builder.h"
#include "page_rect.h"
#include "tests/battle/fight_fixture.h"

namespace {

// Puts purchases through the real page in front of a battle, so the starting values travel the
// same path as in play: page, records, level.
class NextBattleTest : public FightFixture {
 protected:
  // Buys the first `count` nodes of `tree` through the page, with just enough tokens.
  void BuyOnThePage(SkillTreeDataSO tree, int count) {
    int cost = 0;
    for (int i = 0; i < count; ++i) cost += tree.skillAttributes[static_cast<size_t>(i)].tokenCost;
    // Adding the difference brings the count to exactly the cost, whatever was there before; that
    // is why the balance must be 0 at the end.
    gm_->AddSkillTokens(cost - gm_->GetCurrentSkillTokenAmount());
    world_->BeginBuild();
    engine::GameObject* canvasObj =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("MenuCanvas");
    auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
    canvasObj->AddComponent<engine::ui::CanvasScaler>()->Apply();
    MenuPageContext ctx;
    ctx.page = MakePageRect(canvasObj->transform());
    ctx.canvas = canvas;
    SkillView* view = BuildSkillViewWith(ctx, std::move(tree));
    world_->EndBuild();
    view->OnViewSelected();
    world_->StepFrames(2);
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(view->CanBuyNextNode()) << "node " << i + 1;
      view->UpgradeButtonPressed();
      // 1.6 s lets the feedback of one purchase finish; until then Upgrade is disabled and the
      // next node could not be bought.
      world_->StepSeconds(1.6f);
    }
    EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), 0);
    engine::Destroy(canvasObj);  // the menu goes; the records stay
    world_->StepFrames(1);
  }
};

TEST_F(NextBattleTest, HubRateCapacityAndFenceHealthReadTheBoughtNodes) {
  SkillTreeDataSO tree;
  using A = SKILL_TREE_ATTRIBUTE_TYPE;
  // Each node is type, value, cost. The five bought cost 1 + 1 + 2 + 2 + 3 = 9; they add 0.1 +
  // 0.15 = 0.25 to the rate, 3 to the capacity of 10 and 50 + 25 to the health of 500.
  tree.skillAttributes = {{A::PROD_RATE_INCREASE_PERCENTAGE, 0.1f, 1},
                          {A::AMMO_CAPACITY, 3, 1},
                          {A::HEALTH, 50, 2},
                          {A::PROD_RATE_INCREASE_PERCENTAGE, 0.15f, 2},
                          {A::HEALTH, 25, 3},
                          {A::AMMO_CAPACITY, 100, 9}};  // not bought
  BuyOnThePage(tree, 5);

  const AmmoStationSavedData& record = gm_->GetAmmoStationSavedData();
  EXPECT_FLOAT_EQ(record.prodRateIncreasePercentage, 0.25f);
  EXPECT_FLOAT_EQ(record.maxAmmoCapacity, 13);
  EXPECT_FLOAT_EQ(record.baseHealth, 575);

  // The level is made after the purchases because hub and fence take their starting values from
  // the records. The rate bonus is a factor on the base: 0.4 * 1.25 = 0.5.
  MakeLevel();
  EXPECT_EQ(Hub()->essenceAvailability.Capacity(), 13);
  EXPECT_FLOAT_EQ(Hub()->ProductionRate, 0.4f * 1.25f);
  Fence* fence = MakeFence();
  ASSERT_NE(fence, nullptr);
  EXPECT_FLOAT_EQ(fence->MaxHealth(), 575);
  EXPECT_FLOAT_EQ(fence->Health(), 575);
}

TEST_F(NextBattleTest, WithNothingBoughtTheBattleStartsFromTheBaseValues) {
  MakeLevel();
  EXPECT_EQ(Hub()->essenceAvailability.Capacity(), 10);
  EXPECT_FLOAT_EQ(Hub()->ProductionRate, 0.4f);
  EXPECT_FLOAT_EQ(MakeFence()->MaxHealth(), 500);
}

}  // namespace
