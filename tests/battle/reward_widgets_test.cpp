// The reward widgets: each sets only the parts it has, and the win card keeps its amount and
// sparkles for coins only.
#include <gtest/gtest.h>

#include "battle/ui/reward_widgets.h"
#include "battle_fixture.h"

namespace {

// Makes widgets with none of their parts bound, so each test binds just the parts it wants and the
// rest stay null.
class RewardWidgetsTest : public BattleFixture {
 protected:
  template <class T>
  T* Make(const std::string& name) {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name);
    return go->AddComponent<T>();
  }
  // The sprite carries a name and no picture, which is enough because the tests compare sprite
  // names.
  std::shared_ptr<const engine::Sprite> Icon(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
  }
};

TEST_F(RewardWidgetsTest, TheItemAndTheCardsSetWhatTheyHaveAndSkipWhatTheyLack) {
  world_->BeginBuild();
  auto* item = Make<RewardItemUI>("Item");
  auto* bare = Make<RewardItemUI>("Bare");
  auto* card = Make<GiftRewardCard>("Gift");
  item->iconImage = Make<engine::ui::Image>("Icon");
  item->amountText = Make<engine::ui::Text>("Amount");
  card->rewardAmountText = Make<engine::ui::Text>("CardAmount");
  card->rewardIcon = Make<engine::ui::Image>("CardIcon");
  world_->EndBuild();

  item->SetReward(Icon("coin"), 120);
  EXPECT_EQ(item->iconImage->spriteName(), "coin");
  EXPECT_EQ(item->amountText->text(), "120");
  bare->SetReward(Icon("coin"), 5);  // nothing bound: nothing happens

  // The title and the economy type disagree on purpose of the check: the type text below must read
  // "Coins", taken from the string passed in and not from the gem type.
  card->SetProperties("Coins", 40, Icon("gem"), ECONOMY_TYPE::GEM);  // no type text bound
  EXPECT_EQ(card->rewardAmountText->text(), "40");
  EXPECT_EQ(card->rewardIcon->spriteName(), "gem");
  card->rewardTypeText = Make<engine::ui::Text>("Type");
  card->SetProperties("Coins", 41, Icon("gem"), ECONOMY_TYPE::GEM);
  EXPECT_EQ(card->rewardTypeText->text(), "Coins");
}

TEST_F(RewardWidgetsTest, TheWinCardKeepsItsAmountAndSparklesOnlyForCoins) {
  world_->BeginBuild();
  auto* card = Make<WinRewardCard>("Win");
  card->rewardAmountText = Make<engine::ui::Text>("Amount");
  card->sparkleParticle = Make<engine::UiParticles>("Sparkle");
  auto* plain = Make<WinRewardCard>("NoSparkle");
  world_->EndBuild();

  // The icon is null and this card has no image or type text bound, so the amount, the kept values
  // and the sparkle must work without them.
  card->SetProperties("Coins", 300, nullptr, ECONOMY_TYPE::COIN);
  EXPECT_EQ(card->FinalAmount(), 300);
  EXPECT_EQ(card->EconomyType(), ECONOMY_TYPE::COIN);
  EXPECT_EQ(card->rewardAmountText->text(), "300");
  EXPECT_TRUE(card->sparkleParticle->isPlaying());
  // The same card is used again while its sparkle is still playing from the coins. Setting another
  // reward must therefore stop the particles, not merely leave them unstarted.
  card->SetProperties("Tokens", 7, nullptr, ECONOMY_TYPE::SKILL_TOKEN);
  EXPECT_EQ(card->FinalAmount(), 7);
  EXPECT_EQ(card->EconomyType(), ECONOMY_TYPE::SKILL_TOKEN);
  EXPECT_FALSE(card->sparkleParticle->isPlaying());
  // A coin reward would start the sparkle, so this is the case where absent particles matter; the
  // amount must still be kept.
  plain->SetProperties("Coins", 9, nullptr, ECONOMY_TYPE::COIN);  // no particles bound
  EXPECT_EQ(plain->FinalAmount(), 9);
}

}  // namespace
