/*
 * Drives the real troop popup against a scratch game state and checks both what it shows and what
 * it changes. The tests set a level and fragment count, let the popup read them, press its buttons
 * or call its handlers directly, and then compare labels, visibility, stored progress, toasts and
 * raised events. Game time moves only when a test steps the world, so the upgrade cooldown and the
 * opening are controlled exactly. The popup's events are static, so every subscription made here
 * has to be removed again.
 */
#include "menu/troop_popup/troop_description_popup.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_library.h"
#include "tests/menu/troop_popup/menu_fixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class TroopPopupTest : public ::testing::Test {
 protected:
  // The troops differ in where upgrading ends: troop 0 has a cost for every step up to level 15,
  // troop 1 stops at level 10, and troop 2 has 15 levels but costs for only the first three. Troop
  // 3 is locked behind a later world.
  explicit TroopPopupTest(std::vector<TroopDataSO> troops = {MakeTroop(0, 15, 14),
                                                             MakeTroop(1, 10, 9),
                                                             MakeTroop(2, 15, 3),
                                                             MakeTroop(3, 15, 14, 5)})
      : menu_(std::move(troops)) {
    menu_.gm->SetGameplayTutorialAsFinished();  // troop 2 is the fire wizard
    popup_ = BuildTroopDescriptionPopup(menu_.canvas());
    menu_.ui.world.Step(kFrame);
    // Records the id from each level-up event, so a test can check both how often it was raised
    // and for which troop.
    levelUps_ =
        TroopDescriptionPopup::OnTroopLevelUpEvent.Add([this](int id) { raised_.push_back(id); });
  }
  // The event outlives this fixture and the handler captures this, so a handler left behind would
  // write to a destroyed vector in the next test.
  ~TroopPopupTest() override { TroopDescriptionPopup::OnTroopLevelUpEvent.Remove(levelUps_); }

  const TroopDataSO* Troop(int id) { return menu_.gm->GetHeroData(id); }

  // Puts the troop into a known state and opens the popup on it. The state is written first
  // because the popup takes its texts from it. The 0.6 s of stepping at the end also outlasts the
  // 0.55 s upgrade cooldown, so a press right after Open is accepted.
  void Open(int id, int level, int fragments) {
    menu_.gm->SetHeroLevel(id, level);
    // Only a change can be added, so this passes the target minus the present count. It is
    // negative when a previous case left more fragments than wanted.
    menu_.gm->AddHeroFragments(id, fragments - menu_.gm->GetCurrentHeroFragments(id));
    popup_->SetTroopDescription(Troop(id));
    popup_->SetEquippedState(false);
    popup_->SetView(true);
    menu_.ui.world.StepSeconds(0.6f);
  }

  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const auto& item : popup_->statDisplayItems())
      if (item) names.push_back(item->statNameText->text());
    return names;
  }
  // Looks at the whole parent chain, so a button inside a hidden holder counts as not shown even
  // if its own flag is on.
  bool UpgradeShown() const { return popup_->upgaradeButton->gameObject()->activeInHierarchy(); }
  bool BarShown() const { return popup_->fragmentsHolder->activeSelf(); }

  MenuFixture menu_;
  TroopDescriptionPopup* popup_ = nullptr;
  std::vector<int> raised_;
  SubscriptionId levelUps_ = 0;
};

TEST_F(TroopPopupTest, UpgradeTable) {
  struct Case {
    const char* what;
    int level, fragments;
    int levelAfter, fragmentsAfter;
    std::string levelText, label, toast;
    bool raised;
  };
  // MakeTroop prices level l at 10 * l, so level 3 costs 30 and level 4 costs 40. With 45
  // fragments the upgrade leaves 15, shown against the next cost of 40. With 27 nothing is spent,
  // and the toast names the missing 3.
  const Case cases[] = {
      {"exactly the cost", 3, 30, 4, 0, "Level 4", " <color=red>0</color> / 40", "", true},
      {"more than the cost", 3, 45, 4, 15, "Level 4", " <color=red>15</color> / 40", "", true},
      {"three short", 3, 27, 3, 27, "Level 3", " <color=red>27</color> / 30",
       "You need 3 more Troop0 fragments!", false},
      {"the last level", 14, 140, 15, 0, "Max Level", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    raised_.clear();
    // All rows share one toast, so the text is cleared to keep an earlier message from being taken
    // for this row's.
    menu_.toast->toastMessageText->SetText("");
    Open(0, c.level, c.fragments);
    popup_->OnUpgradeButtonPressed();
    menu_.ui.world.StepSeconds(0.7f);
    EXPECT_EQ(menu_.gm->GetHeroLevel(0), c.levelAfter);
    EXPECT_EQ(menu_.gm->GetCurrentHeroFragments(0), c.fragmentsAfter);
    EXPECT_EQ(popup_->shownLevel(), c.levelAfter);
    EXPECT_EQ(popup_->levelText->text(), c.levelText);
    // An empty label marks the row that ends at the cap, where there is no next cost to show.
    if (!c.label.empty()) {
      EXPECT_EQ(popup_->currencyTextFragments->text(), c.label);
      EXPECT_EQ(popup_->sliderFillImage->spriteName(), popup_->progressOnWaySprite);
    }
    EXPECT_EQ(menu_.toast->toastMessageText->text(), c.toast);
    // Comparing the whole list shows that the event came exactly once with troop 0's id, or not at
    // all when the upgrade was refused.
    EXPECT_EQ(raised_, c.raised ? std::vector<int>{0} : std::vector<int>{});
  }
}

TEST_F(TroopPopupTest, AtTheCapNothingIsOfferedAndNothingCanBeBought) {
  Open(0, 14, 1000);
  EXPECT_TRUE(popup_->upgradeNotificationImg->gameObject()->activeSelf());
  popup_->OnUpgradeButtonPressed();
  menu_.ui.world.StepSeconds(0.7f);
  EXPECT_EQ(popup_->levelText->text(), "Max Level");
  EXPECT_TRUE(popup_->statDisplayItems().empty());
  EXPECT_FALSE(UpgradeShown());
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(popup_->maxLevelHolder->activeSelf());
  EXPECT_FALSE(popup_->upgradeNotificationImg->gameObject()->activeSelf());
  popup_->OnUpgradeButtonPressed();  // even if the handler is reached another way
  EXPECT_EQ(menu_.gm->GetHeroLevel(0), 15);
  // Level 14 costs 140, so 860 fragments remain. The exact figure shows that the second call took
  // nothing, although there was plenty to take.
  EXPECT_EQ(menu_.gm->GetCurrentHeroFragments(0), 1000 - 140);
}

// Troop 1 has ten levels: the cap is its top, not 15. Troop 2 has costs for levels 1-3 only: a
// level without a cost is not upgradable (and not free).
TEST_F(TroopPopupTest, TheCapIsTheCatalogueTopAndAMissingCostIsNotUpgradable) {
  struct Case {
    int troop, level;
    bool upgradable;
  };
  // The rows sit on both sides of each limit. Troop 1 can go from 9 to 10 but no further, and
  // troop 2 can pay for level 3 but has no cost at level 4, which then reads "Max Level" although
  // its stats go on to 15.
  for (Case c : {Case{1, 9, true}, Case{1, 10, false}, Case{2, 3, true}, Case{2, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "troop " << c.troop << " level " << c.level);
    Open(c.troop, c.level, 500);
    EXPECT_EQ(UpgradeShown(), c.upgradable);
    EXPECT_EQ(popup_->levelText->text(),
              c.upgradable ? "Level " + std::to_string(c.level) : "Max Level");
    // Called directly even when the button is hidden, so the refusal has to come from the handler
    // and not just from the button being out of reach.
    popup_->OnUpgradeButtonPressed();
    menu_.ui.world.StepSeconds(0.7f);
    EXPECT_EQ(menu_.gm->GetHeroLevel(c.troop), c.upgradable ? c.level + 1 : c.level);
  }
  EXPECT_TRUE(TroopDescriptionPopup::CanUpgradeFrom(*Troop(0), 14));
  EXPECT_FALSE(TroopDescriptionPopup::CanUpgradeFrom(*Troop(0), 15));
}

TEST_F(TroopPopupTest, TwoFastTapsUpgradeOnce) {
  // 1000 fragments would pay for many levels, so only the cooldown can hold back the extra
  // presses.
  Open(0, 3, 1000);
  popup_->upgaradeButton->Press();
  menu_.ui.world.StepSeconds(0.2f);
  popup_->upgaradeButton->Press();
  // The second attempt goes through the button and the handler alike, 0.2 s after the first
  // upgrade, and neither may get past the cooldown.
  popup_->OnUpgradeButtonPressed();
  EXPECT_EQ(menu_.gm->GetHeroLevel(0), 4);
  EXPECT_EQ(raised_.size(), 1u);
  menu_.ui.world.StepSeconds(0.4f);  // past 0.55 s of game time
  popup_->upgaradeButton->Press();
  EXPECT_EQ(menu_.gm->GetHeroLevel(0), 5);
}

TEST_F(TroopPopupTest, AnOpeningInsideACooldownStillUpgrades) {
  Open(0, 3, 1000);
  popup_->OnUpgradeButtonPressed();
  // No time passes between the upgrade and this opening, so the popup switches troops while the
  // cooldown is running. The press comes 0.6 s later and must work: the cooldown may not be left
  // stuck by the reopening.
  Open(2, 1, 50);
  popup_->OnUpgradeButtonPressed();
  EXPECT_EQ(menu_.gm->GetHeroLevel(2), 2);
}

TEST_F(TroopPopupTest, EquipIsHiddenForADeckMemberAndOtherwiseRaisesAndCloses) {
  Open(0, 1, 0);
  popup_->SetEquippedState(true);
  EXPECT_FALSE(popup_->equipButton->gameObject()->activeSelf());
  popup_->SetEquippedState(false);
  ASSERT_TRUE(popup_->equipButton->gameObject()->activeSelf());
  const TroopDataSO* equipped = nullptr;
  // The handler writes to a local variable by reference, so it is removed right after the press,
  // before that variable goes out of scope.
  auto sub = TroopDescriptionPopup::OnEquipButtonPressedEvent.Add(
      [&](const TroopDataSO* t) { equipped = t; });
  popup_->equipButton->Press();
  TroopDescriptionPopup::OnEquipButtonPressedEvent.Remove(sub);
  EXPECT_EQ(equipped, Troop(0));
  // This checks the popup's intent to close, which is set at once, so no stepping is needed.
  EXPECT_FALSE(popup_->wantsOpen());
}

TEST_F(TroopPopupTest, ALockedTroopHidesItsNameButtonsAndBar) {
  popup_->SetTroopDescription(Troop(3));
  EXPECT_EQ(popup_->troopNameTxt->text(), "???");
  EXPECT_EQ(popup_->troopDescriptionTxt->text(), "???");
  // World ids count from 0 but are shown from 1, so the troop's unlock world 5 reads as World 6.
  EXPECT_EQ(popup_->lockText->text(), "Unlocks at World 6");
  EXPECT_TRUE(popup_->lockedHolder->activeSelf());
  EXPECT_FALSE(popup_->buttonsHolder->activeSelf());
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(popup_->statDisplayItems().empty());
  popup_->OnUpgradeButtonPressed();
  EXPECT_EQ(menu_.gm->GetHeroLevel(3), 1);
}

// Only Damage and Fire Rate change from level 1 to 2, and Fire Rate has no icon.
class ChangingStatsTest : public TroopPopupTest {
 protected:
  // Stat lists hold level l at index l - 1. Flattening four lists leaves damage 11, 12, 12 and
  // fire rate 1.2, 1.25, 1.25 for levels 1 to 3: both change on the first step, and neither does
  // on the second.
  static TroopDataSO TwoStats() {
    TroopDataSO t = MakeTroop(0, 15, 14);
    for (auto* list : {&t.damageRadiuses, &t.damageDurations, &t.attackRange, &t.knockbacks})
      std::fill(list->begin(), list->end(), 1.0f);
    t.fireRates[0] = 1.2f;
    t.fireRates[1] = 1.25f;
    t.fireRates[2] = 1.25f;  // and nothing from level 2 to 3
    t.damages[2] = t.damages[1];
    return t;
  }
  ChangingStatsTest() : TroopPopupTest({TwoStats(), MakeTroop(1, 15, 14)}) {}
};

TEST_F(ChangingStatsTest, OnlyTheChangingStatsAreShownInOrder) {
  Open(0, 1, 0);
  ASSERT_EQ(RowNames(), (std::vector<std::string>{"Damage", "Fire Rate"}));
  const auto& rows = popup_->statDisplayItems();
  EXPECT_EQ(rows[0]->currentValueText->text(), "11.0");
  EXPECT_EQ(rows[0]->nextValueText->text(), "<color=green>12.0</color>");
  // Fire rate needs two decimals where damage shows one; with one, the step from 1.2 to 1.25 could
  // not be read correctly.
  EXPECT_EQ(rows[1]->nextValueText->text(), "<color=green>1.25</color>");
  EXPECT_NE(rows[0]->statIcon->sprite(), nullptr);
  EXPECT_TRUE(UpgradeShown());
  EXPECT_TRUE(BarShown());
  // Counts the container's real children, so leftover rows or a template parked among them would
  // be noticed.
  EXPECT_EQ(popup_->statsContainer->gameObject()->children().size(), 2u);
  // An empty stat list alone does not mean the cap: from level 2 to 3 nothing changes, yet the
  // upgrade and its bar stay on offer.
  Open(0, 2, 0);  // a level at which no stat changes
  EXPECT_TRUE(RowNames().empty());
  EXPECT_TRUE(UpgradeShown());
  EXPECT_TRUE(BarShown());
}

// The icon table is read when the popup is made; the first icon of a name wins and a stat
// without one gets its row all the same.
TEST_F(ChangingStatsTest, AStatWithoutAnIconStillGetsItsRow) {
  GameObject* go = GameObject::Create("BarePopup", menu_.canvas());
  // The object is inactive while the component is added and filled, so its start-up waits until it
  // is activated below, when the icon table is already in place.
  go->SetActive(false);
  auto* bare = go->AddComponent<TroopDescriptionPopup>();
  auto first = SpriteLibrary::Shared().Get("stat_damage");
  // Damage is listed twice with different sprites to show which entry wins, and Fire Rate is left
  // out on purpose.
  bare->statIcons = {{"Damage", first}, {"Damage", SpriteLibrary::Shared().Get("icon_star")}};
  bare->statsContainer = MakeStretchedRect("Rows", go->transform());
  bare->statDisplayTemplate = popup_->statDisplayTemplate;
  go->SetActive(true);
  menu_.gm->SetHeroLevel(0, 1);
  bare->SetTroopDescription(Troop(0));
  const auto& rows = bare->statDisplayItems();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->statIcon->sprite(), first);
  EXPECT_TRUE(rows[0]->statIcon->gameObject()->activeSelf());
  EXPECT_EQ(rows[1]->statNameText->text(), "Fire Rate");
  // The row stays, but its icon object is switched off so that no empty image is drawn.
  EXPECT_FALSE(rows[1]->statIcon->gameObject()->activeSelf());
}

}  // namespace
