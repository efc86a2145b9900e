// The main menu's frame: the tab lock rule, tab taps and page slides, the tab bar on phones and
// tablets, the badges, the coin counter, the root's popups and the mission panel.
#include <gtest/gtest.h>

#include "core/statics/statics.h"
#include "core/ui/ui_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "menu/deck/description_popups.h"
#include "menu/missions/mission_manager.h"
#include "menu/missions/mission_panel_builder.h"
#include "menu/shell/menu_tabs.h"
#include "menu/shell/unused_menu_views.h"
#include "menu/skill/skill_view.h"
#include "tests/menu/menu_fixture.h"

namespace {

using engine::ui::RectTransform;

// The rows together give the rule: a tab opens once the player's world is at least its unlock
// world, and the deck at world 0 needs the gameplay tutorial finished as well. So the deck with
// unlock world 0 is shut at world 0 without the tutorial, yet open at world 1 with the same flag
// still false.
TEST(MenuTabs, LockRuleByWorldAndTheGameplayTutorial) {
  struct Case {
    UI_VIEW tab;
    int unlockWorld, world;
    bool tutorialDone, unlocked;
  };
  const Case cases[] = {
      {UI_VIEW::DECK, 0, 0, false, false},  // the deck waits for the gameplay tutorial
      {UI_VIEW::DECK, 0, 0, true, true},
      {UI_VIEW::DECK, 0, 1, false, true},  // past world 0 the tutorial counts as done
      {UI_VIEW::DECK, 2, 1, true, false},
      {UI_VIEW::DECK, 2, 2, false, true},
      {UI_VIEW::BATTLE, 0, 0, false, true},
      {UI_VIEW::SKILL, 1, 0, true, false},
      {UI_VIEW::SKILL, 1, 1, false, true},  // reached exactly
      {UI_VIEW::SKILL, 1, 4, false, true},
  };
  MenuFixture menu;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.tab) << " from " << c.unlockWorld
                                      << " at " << c.world << (c.tutorialDone ? " done" : ""));
    // One menu serves all rows, so each row writes both player fields and the tab's own unlock
    // world before it asks. IsViewUnlocked has to answer from these live values, as no frame is
    // stepped in between.
    menu.gm->GetPlayerData().currentWorldId = c.world;
    menu.gm->GetPlayerData().isGameplayTutorialFinished = c.tutorialDone;
    BottomHudSection* tab = menu.Tab(c.tab);
    tab->unlockWorldId = c.unlockWorld;
    EXPECT_EQ(tab->IsViewUnlocked(), c.unlocked);
  }
}

TEST(MenuTabs, ANewPlayersLockedTabsShowTheirLockAndIgnoreTaps) {
  MenuFixture menu;  // world 0, tutorial not done
  BottomHudSection* deck = menu.Tab(UI_VIEW::DECK);
  BottomHudSection* skill = menu.Tab(UI_VIEW::SKILL);
  // The lock on the skill tab rests on this number: world 0 is below 1. If the constant changed,
  // the test would stop here instead of failing further down for a reason that is hard to see.
  ASSERT_EQ(kSkillTabUnlockWorld, 1);
  for (BottomHudSection* tab : {deck, skill}) {
    EXPECT_TRUE(tab->lockIconRect->gameObject()->activeSelf());
    EXPECT_EQ(tab->iconImg->color(), tab->lockIconColor);
  }
  EXPECT_FALSE(menu.Tab(UI_VIEW::BATTLE)->lockIconRect->gameObject()->activeSelf());

  // The counters are compared with a starting reading because building the menu may already have
  // raised them.
  const size_t sounds = MenuFixture::SoundsPlayed();
  const size_t haptics = MenuFixture::HapticsPlayed();
  int raised = 0;
  // The event is static and the handler holds a reference to a local, so it must be removed before
  // the test returns. Only EXPECT checks stand between Add and Remove, because a failed ASSERT
  // would return early and leave the handler behind. The same holds for the skill event in the
  // next test.
  auto sub = BottomHudController::OnDeckSectionSelected.Add([&] { ++raised; });
  for (BottomHudSection* tab : {deck, skill}) tab->GetComponent<engine::ui::Button>()->Press();
  // Half a second is longer than a page slide takes, so a slide started by mistake would have
  // moved the scrollbar off 0.5, the battle page's place, by the time it is read.
  menu.world().StepSeconds(0.5f);
  EXPECT_EQ(MenuFixture::SoundsPlayed(), sounds);
  EXPECT_EQ(MenuFixture::HapticsPlayed(), haptics);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(menu.panel->CurrentView(), menu.battle);
  EXPECT_FLOAT_EQ(menu.panel->scrollbar->value(), 0.5f);
  EXPECT_EQ(menu.bar->currentSelectedView, UI_VIEW::BATTLE);
  BottomHudController::OnDeckSectionSelected.Remove(sub);
}

TEST(MenuPages, OpensOnTheBattlePageAndTabsSlideBetweenPages) {
  MenuFixture menu({.world = 1, .tutorialDone = true});
  EXPECT_EQ(menu.panel->CurrentView(), menu.battle);
  EXPECT_FLOAT_EQ(menu.panel->scrollbar->value(), 0.5f);
  EXPECT_FALSE(menu.panel->scrollRect->horizontal) << "pages change only through the tabs";
  MiddleViews* deck = menu.panel->deckView.get();
  MiddleViews* skill = menu.panel->skillView.get();
  EXPECT_FLOAT_EQ(deck->canvasGroup->alpha, 0);
  // A hidden page needs both settings: alpha 0 hides it, and blocksRaycasts off keeps it from
  // catching taps meant for the page in view.
  EXPECT_FALSE(skill->canvasGroup->blocksRaycasts);
  // The world pictures are drawn by a SpriteRenderer, so their enabled flag is checked on its own,
  // apart from the page's canvas group alpha.
  auto* picture = menu.battle->worldImages[0]->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);

  struct Case {
    UI_VIEW tab;
    float scroll;
    MiddleViews* page;
  };
  const Case cases[] = {{UI_VIEW::DECK, 0, deck},
                        {UI_VIEW::SKILL, 1, skill},
                        {UI_VIEW::SKILL, 1, skill},  // again: the same slide and event
                        {UI_VIEW::BATTLE, 0.5f, menu.battle}};
  // Two of the four rows tap SKILL, the second while that page is already showing, so a total of 2
  // proves that a repeated tap raises the event again.
  int skillEvents = 0;
  auto sub = BottomHudController::OnSkillSectionSelected.Add([&] { ++skillEvents; });
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    const size_t sounds = MenuFixture::SoundsPlayed();
    menu.Tab(c.tab)->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(MenuFixture::SoundsPlayed(), sounds + 1);
    // No frame has run since the tap, so the current page, the alphas and the pictures must switch
    // at once. Only the scrollbar is given time, 0.25 s, to reach its place: 0 for the deck, 0.5
    // for battle, 1 for skill.
    EXPECT_EQ(menu.panel->CurrentView(), c.page);
    EXPECT_FLOAT_EQ(c.page->canvasGroup->alpha, 1);
    EXPECT_TRUE(c.page->canvasGroup->interactable);
    for (MiddleViews* other : {deck, static_cast<MiddleViews*>(menu.battle), skill}) {
      if (other == c.page) continue;
      EXPECT_FLOAT_EQ(other->canvasGroup->alpha, 0);
    }
    EXPECT_EQ(picture->enabled(), c.tab == UI_VIEW::BATTLE) << "the world pictures";
    menu.world().StepSeconds(0.25f);
    EXPECT_NEAR(menu.panel->scrollbar->value(), c.scroll, 1e-4);
    EXPECT_TRUE(menu.Tab(c.tab)->IsSelected());
  }
  EXPECT_EQ(skillEvents, 2);
  BottomHudController::OnSkillSectionSelected.Remove(sub);
}

TEST(MenuPages, AValueNamingNoPageLeavesTheCurrentPageShown) {
  MenuFixture menu;
  // The cast makes a value that matches none of the three tabs. Panel and bar are called
  // separately because each must ignore it by itself; 0 is the highlight's place under the middle
  // tab.
  menu.panel->SetView(static_cast<UI_VIEW>(7));
  menu.bar->SetView(static_cast<UI_VIEW>(7));
  menu.world().StepSeconds(0.4f);
  EXPECT_EQ(menu.panel->CurrentView(), menu.battle);
  EXPECT_FLOAT_EQ(menu.battle->canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(menu.panel->scrollbar->value(), 0.5f);
  EXPECT_TRUE(menu.Tab(UI_VIEW::BATTLE)->IsSelected());
  EXPECT_FLOAT_EQ(menu.bar->sectionSelectImgRect->anchoredPosition().x, 0);
}

TEST(MenuTabBar, KeepsToTheCanvasWidthOnPhonesAndTablets) {
  struct Case {
    int width, height;
    float barWidth;
  };
  // Widths are in canvas units, not pixels: 1440x3120 has an aspect of about 2.17 and still gets
  // 1080 units, while 1600x2560, at exactly 1.6, gets 1536.
  const Case cases[] = {{1080, 1920, 1080},
                        {1440, 3120, 1080},
                        {1536, 2048, 1536},
                        {1600, 2560, 1536}};  // aspect 1.6 exactly counts as a tablet
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    MenuFixture menu({.world = 3, .tutorialDone = true, .width = c.width, .height = c.height});
    auto* canvas = static_cast<RectTransform*>(menu.root->transform());
    EXPECT_NEAR(canvas->rect().width, c.barWidth, 0.5f);
    EXPECT_FLOAT_EQ(menu.bar->screenWidth, c.barWidth);
    RectTransform* highlight = menu.bar->sectionSelectImgRect.get();
    EXPECT_FLOAT_EQ(highlight->sizeDelta().x, c.barWidth / 3);
    // The highlight and the tabs stand on the same thirds.
    for (UI_VIEW v : {UI_VIEW::DECK, UI_VIEW::SKILL, UI_VIEW::BATTLE}) {
      // Battle comes last because the bar opens on it; placed first, it would check a highlight
      // that had no need to move.
      menu.bar->SetView(v);
      menu.world().StepSeconds(0.15f);
      const float target =
          static_cast<RectTransform*>(menu.Tab(v)->transform())->anchoredPosition().x;
      // The tab's x was read 0.15 s after the selection and the highlight is compared at 0.35 s,
      // when its slide is over. The outer tabs stand one third from the middle, 360 units on a
      // 1080 bar and 512 on a 1536 one.
      menu.world().StepSeconds(0.2f);
      EXPECT_NEAR(highlight->anchoredPosition().x, target, 0.01f);
      EXPECT_NEAR(std::abs(target), v == UI_VIEW::BATTLE ? 0 : c.barWidth / 3, 0.01f);
    }
  }
}

TEST(MenuTabBar, TheSelectedIconRisesAndGrowsAndItsNameShows) {
  MenuFixture menu({.world = 1, .tutorialDone = true});
  BottomHudSection* deck = menu.Tab(UI_VIEW::DECK);
  BottomHudSection* battle = menu.Tab(UI_VIEW::BATTLE);
  EXPECT_FLOAT_EQ(battle->iconRect->anchoredPosition().y, 70);
  EXPECT_FLOAT_EQ(battle->iconRect->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(deck->nameRect->localScale().x, 0);
  menu.root->OnViewSelect(UI_VIEW::DECK);
  menu.world().StepSeconds(0.15f);
  // Halfway through, the icon must be clearly between its rest height 0 and its raised height 70.
  // A jump straight to the end would pass the final checks but fail these two.
  EXPECT_GT(deck->iconRect->anchoredPosition().y, 5);
  EXPECT_LT(deck->iconRect->anchoredPosition().y, 65);
  menu.world().StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(deck->iconRect->anchoredPosition().y, 70);
  EXPECT_FLOAT_EQ(deck->iconRect->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(deck->nameRect->localScale().x, 1);
  EXPECT_FLOAT_EQ(battle->iconRect->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(battle->nameRect->localScale().x, 0);
}

// A stand-in for page content that asks for a tab's dot.
struct Asker : InGameNotificationTriggerer {};

TEST(MenuBadges, ATabsDotShowsWhileAskedForAndOnlyWhenUnlocked) {
  MenuFixture menu;  // the skill tab is locked at world 0
  BottomHudSection* skill = menu.Tab(UI_VIEW::SKILL);
  // The skill page itself asks for the dot while the tokens reach its next node; set it aside.
  if (auto* page = engine::FindObjectOfType<SkillView>()) page->CancelNotification(skill);
  auto* a = engine::GameObject::Create("A")->AddComponent<Asker>();
  auto* b = engine::GameObject::Create("B")->AddComponent<Asker>();
  // The count is of distinct askers: a makes 1, b makes 2 and b again leaves 2. Cancelling a
  // leaves 1, so the dot stays; cancelling b leaves 0 and hides it.
  a->TriggerNotification(skill);
  EXPECT_EQ(skill->NotificationCount(), 1) << "counted while locked";
  EXPECT_FALSE(skill->upgradeNotificationDot->gameObject()->activeSelf());

  // The dot is looked at only after b has asked, so this does not settle whether the world change
  // alone would show it.
  menu.gm->GetPlayerData().currentWorldId = 1;
  b->TriggerNotification(skill);
  b->TriggerNotification(skill);  // twice counts once
  EXPECT_EQ(skill->NotificationCount(), 2);
  EXPECT_TRUE(skill->upgradeNotificationDot->gameObject()->activeSelf());
  a->CancelNotification(skill);
  EXPECT_TRUE(skill->upgradeNotificationDot->gameObject()->activeSelf());
  b->CancelNotification(skill);
  EXPECT_FALSE(skill->upgradeNotificationDot->gameObject()->activeSelf());
  b->CancelNotification(skill);  // not registered: nothing
  EXPECT_EQ(skill->NotificationCount(), 0);
}

TEST(MenuTopBar, CoinsCountToTheNewBalanceOnGameTime) {
  MenuFixture menu;
  // AddCoins takes a change, not a balance, so adding the target minus the current amount lands on
  // 1350 whatever the menu started with.
  menu.gm->AddCoins(1350 - menu.gm->GetCurrentCoinAmount());
  menu.world().StepSeconds(0.6f);
  ASSERT_EQ(menu.top->coinTxt->text(), Statics::FormatNumber(1350));
  // The line above follows the shared formatter; this literal pins the comma itself, which a
  // change in the formatter would otherwise slip past.
  EXPECT_EQ(menu.top->coinTxt->text(), "1,350");

  menu.gm->AddCoins(-100);  // a spend counts down
  EXPECT_EQ(menu.top->coinTxt->text(), "1,350");
  engine::Time::SetTimeScale(0);  // the settings popup stops game time: so does the count
  menu.world().StepSeconds(1);
  EXPECT_EQ(menu.top->coinTxt->text(), "1,350");
  engine::Time::SetTimeScale(1);
  // The count must still be running after 0.25 s of game time and be finished by 0.55 s. The
  // stopped second before it must add nothing.
  menu.world().StepSeconds(0.25f);
  const std::string midway = menu.top->coinTxt->text();
  EXPECT_NE(midway, "1,350");
  EXPECT_NE(midway, "1,250");
  menu.world().StepSeconds(0.3f);
  EXPECT_EQ(menu.top->coinTxt->text(), "1,250");

  // Unlike the coins, the token text is expected to be right straight away, with no frame stepped.
  menu.gm->AddSkillTokens(5);
  EXPECT_EQ(menu.top->skillTokenAmountText->text(),
            Statics::FormatNumber(menu.gm->GetCurrentSkillTokenAmount()));
}

// The two description popups nothing opens are real popups, built closed: they neither show nor
// catch taps until opened, and then open and close like the others.
TEST(MenuRoot, HoldsEveryReferenceAndTheUnopenedPopupsStayClosedUntilAsked) {
  MenuFixture menu;
  EXPECT_TRUE(menu.root->TopHudController() && menu.root->MiddlePanelController() &&
              menu.root->BottomHudController() && menu.root->TroopDescriptionPopup() &&
              menu.root->SettingsPopup() && menu.root->TroopDrawPopup());
  PopupBase* popups[] = {menu.root->ItemDescriptionPopup(), menu.root->PowerupsDescriptionPopup()};
  UiManager* ui = UiManager::GetInstance();
  ASSERT_NE(ui, nullptr);
  for (PopupBase* popup : popups) {
    ASSERT_NE(popup, nullptr);
    SCOPED_TRACE(popup->name());
    auto* group = popup->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    // On the second pass this also proves that the first popup left the overlay stack when it
    // closed.
    EXPECT_FALSE(ui->IsOverlayUiActive());

    popup->SetView(true);
    menu.world().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(ui->IsOnTop(popup));
    popup->SetView(false);
    menu.world().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(ui->IsOverlayUiActive());
  }
  EXPECT_FALSE(menu.root->PowerupsDescriptionPopup()->lockedPanel->gameObject()->activeSelf());
}

// The mission panel stands on the battle page and shows the first shipped mission, which no
// game event advances: it stays as it is and nothing is written to the store.
TEST(MenuMissions, TheBattlePageShowsTheFirstMissionAndItStays) {
  // The expected text and maximum come from the same content the game loads, so editing the
  // missions does not break the test. A maximum of 10 would give "0 / 10".
  const std::vector<MissionDefinition> shipped = LoadMissionDefinitions(MissionContentPath());
  ASSERT_FALSE(shipped.empty());
  const std::string counter = "0 / " + std::to_string(shipped[0].progressMaxValue);
  MenuFixture menu;
  MissionManager* missions = MissionManager::instance.get();
  ASSERT_NE(missions, nullptr);
  EXPECT_TRUE(missions->transform()->IsChildOf(menu.battle->transform()))
      << "slides with the battle page";
  menu.world().StepSeconds(1);
  EXPECT_EQ(missions->missionText->text(), shipped[0].missionString);
  EXPECT_EQ(missions->missionProgressText->text(), counter);
  EXPECT_FLOAT_EQ(missions->missionButton->transform()->localScale().x, 1) << "popped in";
  menu.world().StepSeconds(10);
  EXPECT_EQ(missions->GetCurrentMissionId(), 0);
  EXPECT_EQ(missions->missionText->text(), shipped[0].missionString);
  EXPECT_EQ(missions->missionProgressText->text(), counter);
  // The keys must be absent altogether; a stored 0 would fail as well.
  EXPECT_FALSE(engine::PreferenceStore::HasKey("Current Mission"));
  EXPECT_FALSE(engine::PreferenceStore::HasKey("Is Ended 0"));
}

}  // namespace
