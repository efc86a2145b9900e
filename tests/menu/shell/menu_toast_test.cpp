// The menu as the game builds it answers each invalid action with a toast of 2 s and the error
// sound: a draw of ten without the coins, an upgrade without the fragments, a skill node without
// the tokens. Nothing here adds a toast service: the scene must bring its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ui/toast_message_manager.h"
#include "engine/ui/button.h"
#include "menu/deck/deck_view.h"
#include "menu/skill/skill_view.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "tests/menu/menu_fixture.h"

namespace {

TEST(MenuToasts, InvalidActionsInTheRealMenuShowATwoSecondToastWithTheErrorSound) {
  MenuFixture menu({.world = 2, .tutorialDone = true});
  menu.world().StepSeconds(0.5f);  // the pages have built their cards and nodes
  GameManager& gm = *menu.gm;
  auto* deck = dynamic_cast<DeckView*>(menu.panel->deckView.get());
  auto* skills = dynamic_cast<SkillView*>(menu.panel->skillView.get());
  TroopDescriptionPopup* troopPopup = menu.root->troopDescriptionPopup.get();
  ASSERT_TRUE(deck && skills && troopPopup);
  const TroopDataSO& troop = gm.AllHeroData().front();
  ASSERT_TRUE(troop.IsTroopUnlocked());

  struct Case {
    const char* action;
    std::function<void()> prepare, tap;
    std::string toast;
  };
  const Case cases[] = {
      {"draw ten with 999 coins",
       [&] {
         gm.AddCoins(999 - gm.GetCurrentCoinAmount());
         menu.Tab(UI_VIEW::DECK)->GetComponent<engine::ui::Button>()->Press();
         menu.world().StepSeconds(1);
       },
       [&] { deck->tenDrawButton->Press(); },
       "Not enough coins to draw troops"},
      {"upgrade with 3 fragments short",
       [&] {
         const int cost = troop.GetUpgradeCost(gm.GetHeroLevel(troop.TroopId()));
         gm.AddHeroFragments(troop.TroopId(),
                             cost - 3 - gm.GetCurrentHeroFragments(troop.TroopId()));
         troopPopup->SetTroopDescription(&troop);
         troopPopup->SetView(true);
         menu.world().StepSeconds(0.6f);
       },
       [&] { troopPopup->upgaradeButton->Press(); },
       "You need 3 more " + troop.TroopName() + " fragments!"},
      {"skill node without tokens",
       [&] {
         gm.AddSkillTokens(-gm.GetCurrentSkillTokenAmount());
         menu.Tab(UI_VIEW::SKILL)->GetComponent<engine::ui::Button>()->Press();
         menu.world().StepSeconds(1);
       },
       [&] { skills->upgradeButton->Press(); },
       "Not Enough Skill Tokens!"},
  };
  ToastMessageManager* toasts = ToastMessageManager::GetInstance();
  ASSERT_NE(toasts, nullptr) << "the menu builds no toast service";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.prepare();
    const size_t sounds = MenuFixture::SoundsPlayed();
    const int coins = gm.GetCurrentCoinAmount();
    c.tap();
    EXPECT_GT(MenuFixture::SoundsPlayed(), sounds);
    EXPECT_EQ(gm.GetCurrentCoinAmount(), coins) << "nothing is spent";
    menu.world().StepSeconds(0.25f);
    ASSERT_TRUE(toasts->holderRect->gameObject()->activeInHierarchy());
    EXPECT_EQ(toasts->toastMessageText->text(), c.toast);
    EXPECT_NEAR(toasts->holderRect->anchoredPosition().y, 0, 1) << "slid into view";
    engine::Time::SetTimeScale(0);  // real time: a paused menu still hides it
    menu.world().StepSeconds(1.9f);
    EXPECT_TRUE(toasts->holderRect->gameObject()->activeSelf()) << "shown for 2 s";
    menu.world().StepSeconds(0.1f);
    EXPECT_FALSE(toasts->holderRect->gameObject()->activeSelf());
    engine::Time::SetTimeScale(1);
    if (troopPopup->wantsOpen()) {
      troopPopup->SetView(false);
      menu.world().StepSeconds(0.6f);
    }
  }
}

}  // namespace
