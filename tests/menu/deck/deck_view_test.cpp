// The deck page's cards: the two groups, the badge and the DECK dot, equip mode, the shake and
// the animated swap, driven through taps on the cards.
#include <cmath>

#include "deck_fixture.h"

namespace {

class DeckViewTest : public DeckFixture {};

// World 3 with the gameplay tutorial done unlocks troops 0-7; 8-11 stay locked.
void World3Deck(GameManager& gm) {
  ReachWorld(gm, 3);
  SetDeck(gm, {5, 1, 3, -1, -1});
}

TEST_F(DeckViewTest, DeckMembersInCatalogueOrderAndLockedTroopsStillGetCards) {
  OpenPage(World3Deck);
  EXPECT_EQ(DeployedIds(), (std::vector<int>{1, 3, 5}));
  std::vector<int> others;
  for (const auto& c : view_->UndeployedCards()) others.push_back(c->CardId());
  EXPECT_EQ(others, (std::vector<int>{0, 2, 4, 6, 7, 8, 9, 10, 11}));
  for (int id : {0, 7}) EXPECT_FALSE(Card(id)->lockPanel->gameObject()->activeSelf()) << id;
  for (int id : {8, 11}) EXPECT_TRUE(Card(id)->lockPanel->gameObject()->activeSelf()) << id;
  EXPECT_EQ(Card(1)->troopLevelTxt->text(), "Lvl 1");
  // On screen the deck row follows the same order, left to right.
  const auto* row = view_->deployedHeroesParent.get();
  ASSERT_EQ(row->childCount(), 3);
  EXPECT_LT(ScreenOf(Card(1)).x, ScreenOf(Card(3)).x);
  EXPECT_LT(ScreenOf(Card(3)).x, ScreenOf(Card(5)).x);
}

TEST_F(DeckViewTest, SwapSavesTheSlotBeforeTheCardsMoveThenExchangesThemOnce) {
  OpenPage(World3Deck);
  PressEquip(0);
  Frame();
  for (int id : {1, 3, 5}) EXPECT_TRUE(Card(id)->IsShaking()) << id;
  for (int id : {0, 2, 11}) EXPECT_FALSE(Card(id)->IsShaking()) << id;
  DeckCardTroop* outgoing = Card(3);
  DeckCardTroop* incoming = Card(0);
  const int outgoingIndex = outgoing->transform()->GetSiblingIndex();
  const int incomingIndex = incoming->transform()->GetSiblingIndex();

  TapCard(3);
  // Only the tapped slot changed, and it is already on disk while the cards fly.
  EXPECT_EQ(Slots(), (std::vector<int32_t>{5, 1, 0, -1, -1}));
  EXPECT_EQ(gm_->SaveChangedRecords(), 0);
  EXPECT_EQ(outgoing->transform()->parent(), view_->deployedHeroesParent.get());
  EXPECT_EQ(DeckSounds::Count(Sound::TroopEquipped), 0);
  for (int id : {1, 3, 5}) EXPECT_FALSE(Card(id)->IsShaking()) << id;
  EXPECT_FALSE(Card(1)->IsEquipModeOn());

  Step(0.35f);
  EXPECT_EQ(incoming->transform()->parent(), view_->deployedHeroesParent.get());
  EXPECT_EQ(incoming->transform()->GetSiblingIndex(), outgoingIndex);
  EXPECT_EQ(outgoing->transform()->parent(), view_->unDeployedHeroesParent.get());
  EXPECT_EQ(outgoing->transform()->GetSiblingIndex(), incomingIndex);
  EXPECT_EQ(DeckSounds::Count(Sound::TroopEquipped), 1);
  Step(0.2f);
  // The layout keeps them there: the incoming card stands where the outgoing one stood.
  EXPECT_LT(ScreenOf(Card(1)).x, ScreenOf(incoming).x);
  EXPECT_LT(ScreenOf(incoming).x, ScreenOf(Card(5)).x);
  EXPECT_EQ(DeckSounds::Count(Sound::TroopEquipped), 1);
}

TEST_F(DeckViewTest, EquipModeTable) {
  struct Case {
    int tapped;
    const char* toast;  // "" when none
    bool modeStaysOn;
    std::vector<int32_t> slots;
  };
  const Case cases[] = {
      // A locked troop: its unlock world as the carousel numbers it; the members keep shaking.
      {11, "Unlocks at World 8", true, {5, 1, 3, -1, -1}},
      // The incoming troop's own card, and any other card outside the deck.
      {0, "Cannot equip an unequipped Troops", false, {5, 1, 3, -1, -1}},
      {2, "Cannot equip an unequipped Troops", false, {5, 1, 3, -1, -1}},
      // A deck member takes the incoming troop's place.
      {5, "", false, {0, 1, 3, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    OpenPage(World3Deck);
    DeckSounds::ResetCounts();
    PressEquip(0);
    Frame();
    TapCard(c.tapped);
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_EQ(DeckSounds::Count(Sound::ErrorAlert), *c.toast ? 1 : 0);
    EXPECT_EQ(Card(1)->IsEquipModeOn(), c.modeStaysOn);
    EXPECT_EQ(Card(1)->IsShaking(), c.modeStaysOn);
    EXPECT_EQ(Slots(), c.slots);
    Step(0.4f);
  }
}

TEST_F(DeckViewTest, ADoubleEquipLeavesNoCardShakingAfterwards) {
  OpenPage(World3Deck);
  PressEquip(0);
  PressEquip(0);
  Frame();
  EXPECT_EQ(engine::Tween::Kill("Shake_Card_1111"), 0) << "a locked card never shakes";
  TapCard(0);  // refused: equip mode ends
  Step(0.3f);
  for (int id : {1, 3, 5}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Card(id)->IsShaking());
    EXPECT_EQ(engine::Tween::Kill("Shake_Card_" + std::to_string(id) + std::to_string(id)), 0);
    EXPECT_NEAR(Card(id)->transform()->localEulerAngles().z, 0, 1e-3);
  }
}

TEST_F(DeckViewTest, TheShakeStaysWithinItsAnglesAndSwingsBothWays) {
  OpenPage(World3Deck);
  PressEquip(0);
  float low = 0, high = 0;
  for (int i = 0; i < 40; ++i) {
    Frame();
    float z = Card(1)->transform()->localEulerAngles().z;
    if (z > 180) z -= 360;
    low = std::min(low, z);
    high = std::max(high, z);
  }
  EXPECT_LE(high, 3.0f + 1e-3f);
  EXPECT_GE(high, 1.0f - 1e-3f);
  EXPECT_GE(low, -3.0f - 1e-3f);
  EXPECT_LE(low, -1.0f + 1e-3f);
}

TEST_F(DeckViewTest, BadgeTable) {
  struct Case {
    int troop;
    int level;
    int fragments;
    bool badge;
    bool key;
    size_t levels = 15;  // the troop's stat lists (its MaxLevel)
    size_t costs = 14;   // its authored upgrade costs
  };
  const Case cases[] = {
      {0, 1, 1, false, true},   // 1 of 2
      {0, 1, 2, true, true},    // exactly the cost
      {0, 14, 66, true, true},  // the last level there is to buy
      // At the cap there is nothing to buy, however many fragments: no badge, no DECK dot.
      {0, 15, 500, false, true},
      {11, 1, 500, false, false},  // locked: untouched, no key written
      // A catalogue with shorter lists: the cap is its MaxLevel, a missing cost buys nothing.
      {0, 10, 500, false, true, 10, 14},
      {0, 4, 500, false, true, 15, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.troop << " level " << c.level << " f " << c.fragments);
    OpenPage([&c](GameManager& gm) {
      ReachWorld(gm, 3);
      gm.allHeroData[static_cast<size_t>(c.troop)].damages.resize(c.levels);
      gm.allHeroData[static_cast<size_t>(c.troop)].upgradeCosts.resize(c.costs);
      gm.SetHeroLevel(c.troop, c.level);
      gm.AddHeroFragments(c.troop, c.fragments);
    });
    EXPECT_EQ(Card(c.troop)->IsNotificationIconOn(), c.badge);
    EXPECT_EQ(tab_->dotOn, c.badge);
    EXPECT_EQ(tab_->NotificationCount(), c.badge ? 1 : 0);
    EXPECT_EQ(Card(c.troop)->shineEffects[0]->isPlaying(), c.badge);
    EXPECT_EQ(engine::PreferenceStore::HasKey("NewCard_" + std::to_string(c.troop)), c.key);
    world_.reset();
    engine::PreferenceStore::Reload();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
}

TEST_F(DeckViewTest, ALevelUpBelowTheNextCostPutsTheLastDotOut) {
  OpenPage([](GameManager& gm) { gm.AddHeroFragments(0, 3); });
  ASSERT_TRUE(Card(0)->IsNotificationIconOn());
  ASSERT_TRUE(tab_->dotOn);
  // What the troop popup's Upgrade does: level + 1, the cost spent, then its event.
  gm_->SetHeroLevel(0, 2);
  gm_->AddHeroFragments(0, -2);
  TroopDescriptionPopup::OnTroopLevelUpEvent.Invoke(0);
  EXPECT_EQ(Card(0)->troopLevelTxt->text(), "Lvl 2");
  EXPECT_FALSE(Card(0)->IsNotificationIconOn());
  EXPECT_FALSE(tab_->dotOn);
  EXPECT_EQ(Card(0)->fragmentsText->text(), "1/4");
  // Another troop's level-up leaves this card alone.
  gm_->AddHeroFragments(0, 8);
  TroopDescriptionPopup::OnTroopLevelUpEvent.Invoke(1);
  EXPECT_FALSE(Card(0)->IsNotificationIconOn());
}

TEST_F(DeckViewTest, ATapOutsideEquipModeWithoutTheTroopPopupOnlyAnnouncesTheCard) {
  OpenPage();
  int announced = -1;
  auto sub = DeckCardTroop::OnTroopCardClickedAction.Add([&announced](int id) { announced = id; });
  TapCard(1);
  DeckCardTroop::OnTroopCardClickedAction.Remove(sub);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(DeckSounds::Count(Sound::ButtonClick), 1);
  EXPECT_EQ(ToastText(), "");
}

}  // namespace
