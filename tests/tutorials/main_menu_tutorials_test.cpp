// The main menu's deck and skill tutorials on the real menu (overlay, deck page, draw popup,
// troop popup, skill page), with the game clock stopped: every step runs on real time, and
// every tap lands where the hand points, through the dimming.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "../menu/menu_fixture.h"
#include "core/ui/screen_point_indicator.h"
#include "engine/base/log.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "menu/deck/deck_card.h"
#include "menu/deck/deck_view.h"
#include "menu/showcase/feature_showcase_popup.h"
#include "menu/showcase/new_troop_unlocked_popup.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "tutorials/main_menu_tutorial_builder.h"
#include "tutorials/main_menu_tutorials.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_screen.h"

namespace {

class MenuTutorials {
 public:
  explicit MenuTutorials(MenuStart start, float timeScale = 1) {
    content_ = LoadShippedTutorialContent();
    showcaseSub_ =
        NewTroopUnlockedPopup::OnShowcaseFinished.Add([this] { showcasesFinished_ = true; });
    SetMainMenuAddition(
        [this](MainMenuUiController& root) { BuildMainMenuTutorials(root, content_); });
    menu_ = std::make_unique<MenuFixture>(start);
    SetMainMenuAddition(nullptr);
    Step(0.3f);  // the pages fill themselves in on game time
    engine::Time::SetTimeScale(timeScale);
  }
  ~MenuTutorials() { NewTroopUnlockedPopup::OnShowcaseFinished.Remove(showcaseSub_); }
  MenuFixture& menu() { return *menu_; }

  MainMenuTutorialDeck* Deck() const { return Find<MainMenuTutorialDeck>(); }
  MainMenuTutorialSkillTree* Skill() const { return Find<MainMenuTutorialSkillTree>(); }
  template <class T>
  T* Find() const {
    for (Tutorial* t : TutorialManager::Get()->FindTutorials())
      if (auto* found = dynamic_cast<T*>(t)) return found;
    return nullptr;
  }
  // Taps OK on every showcase the menu presents until they have finished, then lets their end
  // reach the tutorials, as the game's wiring does (held back until now, so a test can set the
  // menu up first).
  void ShowcasesOver() {
    const float scale = engine::Time::timeScale();
    engine::Time::SetTimeScale(1);  // the showcases run on game time
    for (int i = 0; i < 60 * 60 && !showcasesFinished_; ++i) {
      ShowcasePopup* popups[] = {engine::FindObjectOfType<FeatureShowcasePopup>(),
                                 engine::FindObjectOfType<NewTroopUnlockedPopup>()};
      for (ShowcasePopup* p : popups)
        if (p && p->IsFeatureShowing() && p->okButton &&
            p->okButton->transform()->localScale().x > 0.99f)
          p->okButton->Press();
      menu_->world().Step(1.0f / 60);
    }
    engine::Time::SetTimeScale(scale);
    EXPECT_TRUE(showcasesFinished_) << "the showcases never finished";
    TutorialManager::OnShowcaseFinished.Invoke();
    Step(0.1f);
  }
  void Step(float seconds) { menu_->world().StepSeconds(seconds); }
  // Leaves the menu and comes back to it, as after a battle.
  void Revisit() {
    SetMainMenuAddition(
        [this](MainMenuUiController& root) { BuildMainMenuTutorials(root, content_); });
    menu_->world().sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::MAIN_MENU));
    SetMainMenuAddition(nullptr);
    const float scale = engine::Time::timeScale();
    engine::Time::SetTimeScale(1);
    Step(0.3f);  // the pages fill themselves in on game time
    engine::Time::SetTimeScale(scale);
  }
  bool Dimmed() const {
    engine::ui::Image* b = ScreenPointIndicator::Get()->ActiveBlocker();
    return b && b->gameObject()->activeSelf() && b->color().a > 0.01f;
  }
  bool Blocking() const {
    engine::ui::Image* b = ScreenPointIndicator::Get()->ActiveBlocker();
    return b && b->gameObject()->activeSelf();
  }
  engine::Vector2 Hand() const {
    return TutorialScreen::ScreenOfUi(TutorialManager::Get()->HandT.get());
  }
  // A finger where the hand points, through the event system.
  void TapHand() {
    const engine::Vector2 at = Hand();
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
      engine::Touch t;
      t.position = at;
      t.phase = phase;
      engine::ui::EventSystem::Get().ProcessTouches({&t, 1});
      menu_->world().Step(1.0f / 60);
    }
  }
  // Follows the hand of `t` to its end: the step names in order, each taken while pointing.
  // Called at each pointing step, just before the tap.
  std::function<void(const std::string&)> onPoint;
  std::vector<std::string> Follow(MainMenuTutorial* t, float patience = 6) {
    std::vector<std::string> steps;
    for (int taps = 0; taps < 12 && t->stepName() != "ended"; ++taps) {
      float waited = 0;
      while (!t->pointedButton() && t->stepName() != "ended" && waited < patience) {
        Step(0.1f);
        waited += 0.1f;
      }
      if (!t->pointedButton()) break;
      steps.push_back(t->stepName());
      EXPECT_TRUE(Dimmed()) << t->stepName();
      Step(1.3f);  // the hand has come in and pulsed once
      if (onPoint) onPoint(t->stepName());
      TapHand();
    }
    Step(1);
    return steps;
  }

 private:
  TutorialContent content_;
  bool showcasesFinished_ = false;
  engine::SubscriptionId showcaseSub_ = 0;
  std::unique_ptr<MenuFixture> menu_;
};

using Steps = std::vector<std::string>;

TEST(MainMenuTutorials, ANewPlayerIsLedThroughTheDrawClaimAndUpgradeThenTheSkillTree) {
  MenuTutorials m({.world = 1, .tutorialDone = true});
  ASSERT_NE(m.Deck(), nullptr);
  EXPECT_FALSE(m.Deck()->isTutorialStarted());  // waits for the showcases
  m.ShowcasesOver();
  ASSERT_TRUE(m.Deck()->isTutorialStarted());
  EXPECT_FALSE(m.Skill()->isTutorialStarted());  // after the deck one
  const Steps deck = m.Follow(m.Deck());
  for (const auto& st : deck) std::cout << "deck step " << st << "\n";
  ASSERT_GE(deck.size(), 3u);
  EXPECT_EQ((Steps{deck[0], deck[1], deck[2]}), (Steps{"deckTab", "freeDraw", "claim"}));
  if (deck.size() > 3) {
    EXPECT_EQ(deck, (Steps{"deckTab", "freeDraw", "claim", "card", "upgrade", "close"}));
  }
  EXPECT_TRUE(m.Deck()->IsTutorialShowed());
  EXPECT_TRUE(m.menu().gm->IsTutorialFinished(0));
  // Half a second after the deck one ends, the skill one points at its tab.
  ASSERT_TRUE(m.Skill()->isTutorialStarted());
  EXPECT_EQ(m.Follow(m.Skill()), (Steps{"skillTab", "upgrade"}));
  EXPECT_TRUE(m.menu().gm->IsTutorialFinished(1));
  EXPECT_FALSE(m.Blocking());
}

TEST(MainMenuTutorials, ACardAlreadyUpgradableIsTakenStraightAfterTheTabThenUpgradedAndClosed) {
  MenuTutorials m({.world = 1, .tutorialDone = true});
  MainMenuTutorialDeck* deck = m.Deck();
  auto cards =
      deck->deployedHeroHolderT->gameObject()->GetComponentsInChildren<DeckCardTroop>(false);
  DeckCardTroop* card = nullptr;
  for (DeckCardTroop* c : cards)
    if (c->Troop() && c->Troop()->IsTroopUnlocked()) {
      card = c;
      break;
    }
  ASSERT_NE(card, nullptr);
  const int troop = card->Troop()->TroopId();
  const int levelBefore = card->Troop()->GetCurrentLevel();
  m.menu().gm->AddHeroFragments(troop, 5000);
  card->CheckForNotification();
  m.Step(0.2f);
  ASSERT_EQ(deck->GetUpgradableTroop(), card);
  m.ShowcasesOver();
  EXPECT_EQ(m.Follow(deck), (Steps{"deckTab", "card", "upgrade", "close"}));
  EXPECT_EQ(card->Troop()->GetCurrentLevel(), levelBefore + 1);
  EXPECT_TRUE(m.menu().gm->IsTutorialFinished(0));
  EXPECT_FALSE(m.menu().root->TroopDescriptionPopup()->gameObject()->activeInHierarchy() &&
               m.menu().root->TroopDescriptionPopup()->closeButton->IsInteractable());
  // Later Upgrade taps in the same visit run no tutorial step again.
  EXPECT_EQ(deck->pointedButton(), nullptr);
  EXPECT_EQ(deck->stepName(), "ended");
}

TEST(MainMenuTutorials, LockedTabsShowNothingAndTheSkillTutorialKeepsWaiting) {
  MenuTutorials m({.world = 0, .tutorialDone = false}, 0);
  m.ShowcasesOver();
  m.Step(1);
  EXPECT_FALSE(m.Deck()->isTutorialStarted());
  EXPECT_FALSE(m.Skill()->isTutorialStarted());
  EXPECT_FALSE(m.Blocking());
}

// A target that never takes taps stops the tutorial rather than dim the screen over it, and a
// tutorial stopped so is not saved as shown: it runs again from its start at the next visit.
TEST(MainMenuTutorials, AHiddenTargetStopsTheTutorialUnsavedAndItComesBackNextVisit) {
  MenuTutorials m({.world = 1, .tutorialDone = true}, 0);
  m.ShowcasesOver();
  MainMenuTutorialDeck* deck = m.Deck();
  ASSERT_EQ(deck->stepName(), "deckTab");
  auto* tabCanvas = deck->bottomDeckSection->transform()
                        ->GetChild(0)
                        ->gameObject()
                        ->GetComponent<engine::ui::Canvas>();
  EXPECT_EQ(tabCanvas->sortingOrder(), MainMenuTutorial::kTabOrder);
  m.Step(1.3f);
  m.TapHand();
  EXPECT_NE(tabCanvas->sortingOrder(), MainMenuTutorial::kTabOrder);  // put back on the tap
  EXPECT_FALSE(tabCanvas->overrideSorting());
  EXPECT_EQ(deck->pointedButton(), nullptr);
  ASSERT_TRUE(deck->deckView->CanFreeDraw());
  deck->freeDrawBtn->gameObject()->SetActive(false);  // nothing to press where the hand would go
  engine::LogCapture log;
  m.Step(MainMenuTutorial::kTargetPatience - 0.5f);
  EXPECT_TRUE(deck->isTutorialStarted()) << "still waiting for its target";
  m.Step(1.5f);
  EXPECT_EQ(deck->pointedButton(), nullptr);
  EXPECT_FALSE(deck->isTutorialStarted());
  EXPECT_EQ(deck->stepName(), MainMenuTutorial::kStoppedStep);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("step 'freeDraw'"));
  EXPECT_FALSE(deck->IsTutorialShowed());
  EXPECT_FALSE(m.menu().gm->IsTutorialFinished(0)) << "saved as shown though it never ended";
  EXPECT_FALSE(m.Blocking()) << "nothing dims the screen";
  EXPECT_FALSE(m.Skill()->isTutorialStarted()) << "its dependency never ended";

  m.Revisit();
  engine::Time::SetTimeScale(1);  // the draw's reveal runs on game time
  m.ShowcasesOver();
  ASSERT_TRUE(m.Deck()->isTutorialStarted());
  EXPECT_EQ(m.Deck()->stepName(), "deckTab");
  const Steps steps = m.Follow(m.Deck());
  EXPECT_EQ(steps, (Steps{"deckTab", "freeDraw", "claim"})) << "no card to upgrade after it";
  EXPECT_TRUE(m.menu().gm->IsTutorialFinished(0)) << "saved once it ran to its end";
}

TEST(MainMenuTutorials, TroopsAtTheLevelCapAreNotOfferedForAnUpgrade) {
  MenuTutorials m({.world = 1, .tutorialDone = true});
  MainMenuTutorialDeck* deck = m.Deck();
  for (DeckCardTroop* card :
       deck->deployedHeroHolderT->gameObject()->GetComponentsInChildren<DeckCardTroop>(false)) {
    if (!card->Troop()) continue;
    m.menu().gm->SetHeroLevel(card->Troop()->TroopId(), TroopDescriptionPopup::kMaxLevel);
  }
  m.Step(0.2f);
  EXPECT_EQ(deck->GetUpgradableTroop(), nullptr);
}

TEST(MainMenuTutorials, TheSkillTutorialAloneRunsOnRealTimeWithTheGameStopped) {
  MenuTutorials m({.world = 1, .tutorialDone = true}, 0);
  m.menu().gm->SetTutorialAsFinished(0);
  m.ShowcasesOver();
  EXPECT_FALSE(m.Skill()->isTutorialStarted());
  m.Step(0.5f);
  ASSERT_TRUE(m.Skill()->isTutorialStarted());
  EXPECT_EQ(m.Follow(m.Skill()), (Steps{"skillTab", "upgrade"}));
  EXPECT_TRUE(m.menu().gm->IsTutorialFinished(1));
  EXPECT_FALSE(m.Blocking());
}

TEST(MainMenuTutorials, NoSkillTutorialWhenEveryNodeIsBought) {
  MenuTutorials m({.world = 1, .tutorialDone = true}, 0);
  m.menu().gm->SetTutorialAsFinished(0);  // the deck one already seen
  MainMenuTutorialSkillTree* skill = m.Skill();
  skill->upgradeBtn->gameObject()->SetActive(false);  // as the page shows it once all is bought
  m.ShowcasesOver();
  m.Step(1);
  EXPECT_FALSE(skill->isTutorialStarted());
  EXPECT_FALSE(m.Blocking());
}

TEST(MainMenuTutorialScreenshot, EveryStepWithItsDimmingAndHandAtPhoneAndTabletSizes) {
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    auto backend = engine::SdlRenderBackend::CreateHeadless(w, h);
    ASSERT_NE(backend, nullptr);
    {
      MenuTutorials m({.world = 1, .tutorialDone = true, .width = w, .height = h});
      engine::RenderSystem::Get().SetBackend(backend.get());
      int n = 0;
      m.onPoint = [&](const std::string& step) {
        const std::string path =
            dir + "/menu_tutorial_" + std::to_string(++n) + "_" + step + "_" + tag + ".png";
        std::filesystem::remove(path);
        engine::RenderSystem::Get().RequestScreenshot(0, path);
        m.menu().world().StepFrames(1);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
      };
      m.ShowcasesOver();
      m.Follow(m.Deck());
      m.Step(0.6f);
      m.Follow(m.Skill());
      EXPECT_GE(n, 5);
      engine::RenderSystem::Get().SetBackend(nullptr);
    }
  }
}

}  // namespace
