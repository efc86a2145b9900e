/*
 * Builds the menu's tutorial overlay, hand and manager, then binds the deck and skill tutorials to
 * the controls they point at. RegisterMainMenuTutorials hands the menu a callback that runs this
 * building on a given menu root. The tutorials find the hand through the manager when they start,
 * so the manager gets it here first. A page or popup that is absent leaves its fields empty, and
 * the steps cope with that when they run.
 */
#include "tutorials/main_menu_tutorial_builder.h"

#include "battle/ui/ui_parts.h"
#include "core/ui/ui_builders.h"
#include "engine/ui/canvas.h"
#include "menu/deck/deck_view.h"
#include "menu/deck/troop_draw_popup.h"
#include "menu/shell/bottom_hud_controller.h"
#include "menu/shell/main_menu_scene.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/shell/middle_panel_controller.h"
#include "menu/showcase/new_troop_unlocked_popup.h"
#include "menu/skill/skill_view.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "tutorials/hand_animation.h"
#include "tutorials/main_menu_tutorials.h"
#include "tutorials/tutorial_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Above the menu and its popups: the dimming, and what it lifts.
constexpr int kOverlayOrder = 100;

}  // namespace

// Without the tab bar or the pages it returns before creating anything, so no overlay or manager
// is left behind half bound.
void BuildMainMenuTutorials(MainMenuUiController& root, const TutorialContent& content) {
  BottomHudController* tabs = root.BottomHudController();
  MiddlePanelController* pages = root.MiddlePanelController();
  if (!tabs || !pages) return;
  engine::ui::Canvas* overlay =
      BattleUi::ScreenCanvas("TutorialOverlayCanvas", nullptr, root.GetUICamera(), kOverlayOrder);
  BuildScreenPointIndicator(overlay->transform());

  GameObject* managerObj = GameObject::Create("MenuTutorials");
  auto* manager = managerObj->AddComponent<TutorialManager>();
  manager->HandT = HandAnimation::BuildHand(overlay->transform());

  auto* deck = GameObject::Create("DeckTutorial", managerObj->transform())
                   ->AddComponent<MainMenuTutorialDeck>();
  deck->TutorialInd = content.menuDeckInd;
  deck->bottomDeckSection = tabs->deckSection;
  // If the page is not a DeckView, the card holder and the view stay empty, and the deck tutorial
  // finishes right after the tap on its tab.
  if (auto* deckView = dynamic_cast<DeckView*>(pages->deckView.get())) {
    deck->deckView = deckView;
    deck->freeDrawBtn = deckView->freeDrawButton;
    if (deckView->deployedHeroesParent)
      deck->deployedHeroHolderT = deckView->deployedHeroesParent.get();
  }
  // With no draw popup claimBtn stays empty; TryPoint does not retry an empty button, so the
  // tutorial would stop at the claim step.
  if (TroopDrawPopup* draw = root.TroopDrawPopup()) deck->claimBtn = draw->claimButton;
  if (TroopDescriptionPopup* popup = root.TroopDescriptionPopup()) {
    deck->troopUpgradeBtn = popup->upgaradeButton;
    deck->closePopupBtn = popup->closeButton;
  }

  auto* skill = GameObject::Create("SkillTreeTutorial", managerObj->transform())
                    ->AddComponent<MainMenuTutorialSkillTree>();
  skill->TutorialInd = content.menuSkillInd;
  skill->bottomDeckSection = tabs->skillSection;
  if (SkillView* skillView = pages->skillView.get()) skill->upgradeBtn = skillView->upgradeButton;
  // Makes the skill tutorial hold back until the deck tutorial has ended, in this visit or an
  // earlier one.
  skill->dependentTut = deck;
}

void RegisterMainMenuTutorials() {
  // Registering again must not add the forwarding listener twice, or one showcase end would reach
  // the tutorials as two. The content and the menu callback below are set on each call.
  static bool wired = false;
  if (!wired) {
    // The showcase popup owns the signal; the tutorials hear it through their framework.
    NewTroopUnlockedPopup::OnShowcaseFinished.Add(
        [] { TutorialManager::OnShowcaseFinished.Invoke(); });
    wired = true;
  }
  TutorialContent content = LoadShippedTutorialContent();
  // The content is captured by value because the local is gone by the time a menu is built.
  SetMainMenuAddition(
      [content](MainMenuUiController& root) { BuildMainMenuTutorials(root, content); });
}
