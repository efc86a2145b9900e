/*
 * Runs the menu tutorials as a chain of steps: PointAt stores a target, TryPoint polls until it
 * takes taps and then listens for one, and the tap handler calls Release and schedules the next
 * step with After. One target is handled at a time, through the pending_ and pointed_ members. A
 * chain leaves by Finish, which ends the tutorial properly, or by GiveUp, which leaves it unsaved.
 * The deck chain goes first, and the skill chain waits for its end unless it was shown before.
 */
#include "tutorials/main_menu_tutorials.h"

#include "core/troops/troop_data_so.h"
#include "core/ui/screen_point_indicator.h"
#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "menu/deck/deck_card.h"
#include "menu/deck/deck_view.h"
#include "menu/shell/bottom_hud_section.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "tutorials/hand_animation.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_screen.h"

// ---- shared steps ----

bool MainMenuTutorial::TakesTaps(const engine::ui::Button* button) {
  return button && button->gameObject()->activeInHierarchy() && button->IsActive() &&
         button->IsInteractable();
}

void MainMenuTutorial::PointAt(const std::string& step, engine::ui::Button* button,
                               engine::Transform* lifted, engine::Transform* handAt,
                               std::function<void()> onTap) {
  // The request is kept in members because TryPoint may run many times before the target is ready.
  // A new PointAt overwrites it, so a step must be over before the next one is asked for.
  stepName_ = step;
  pending_ = button;
  pendingLifted_ = lifted;
  pendingHandAt_ = handAt;
  pendingTap_ = std::move(onTap);
  TryPoint(0);
}

// `waited` is the time spent retrying so far: 0 on the first look, then 0.2, 0.4 and so on, which
// gives about fifteen retries before the 3 s patience is used up. An empty button gives up on the
// first look.
void MainMenuTutorial::TryPoint(float waited) {
  engine::ui::Button* button = pending_.get();
  if (!TakesTaps(button)) {
    // Hidden, or not taking taps yet (a popup still opening): look again shortly, and give up
    // rather than dim the screen over a control nobody can press.
    if (waited >= kTargetPatience || !button) {
      // Undoes what was set up ahead of the pointing: PointAtTab has already raised the tab, and
      // OnClickDraw may have left its invisible blocker up, which would go on holding off taps.
      RestoreTab();
      if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get())
        indicator->DisableBlocker();
      GiveUp();
      return;
    }
    After("point", kTargetRetry, [this, waited] { TryPoint(waited + kTargetRetry); });
    return;
  }
  pointed_ = button;
  LogStep(stepName_);
  // The listener keeps its own copy, so a later PointAt that replaces pendingTap_ does not change
  // what this tap runs.
  std::function<void()> onTap = pendingTap_;
  tapSub_ = button->onClick.AddListener([this, onTap] { onTap(); }, lifeFlag());
  engine::Transform* hand = _handT.get();
  // An empty hand position or lifted object falls back to the button itself, which is why most
  // steps pass nullptr for both.
  engine::Transform* handAt = pendingHandAt_ ? pendingHandAt_.get() : button->transform();
  const engine::Vector2 screen = TutorialScreen::ScreenOfUi(handAt);
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) {
    engine::Transform* lifted = pendingLifted_ ? pendingLifted_.get() : button->transform();
    indicator->EnableBlockerScreen(false, {0, 0}, {hand, lifted}, kDimming);
    TutorialScreen::HandOnTop(hand);
  }
  if (hand) hand->SetPosition(TutorialScreen::HandPointOver(screen));
  StartHandAnimation();
}

void MainMenuTutorial::PointAtTab(const std::string& step, BottomHudSection* tab,
                                  std::function<void()> onTap) {
  // Nothing has been raised yet, so GiveUp alone is enough; the step name is set first for its log
  // line.
  if (!tab) {
    stepName_ = step;
    GiveUp();
    return;
  }
  // The tab bar lays its tabs out by hand, so only the tab's own canvas goes up.
  engine::Transform* t = tab->transform();
  if (t->childCount() > 0)
    if (auto* canvas = t->GetChild(0)->gameObject()->GetComponent<engine::ui::Canvas>()) {
      // The canvas's own order and override flag are saved before they change, for RestoreTab to
      // put back. A tab at order 5, say, goes to 101, just above the overlay's 100, and returns to
      // 5.
      _order = canvas->sortingOrder();
      overrideBefore_ = canvas->overrideSorting();
      canvas->SetOverrideSorting(true);
      canvas->SetSortingOrder(kTabOrder);
      raisedTab_ = tab;
    }
  // A tab without a Button gives an empty target, so TryPoint stops at once and lowers the tab
  // again.
  PointAt(step, tab->GetComponent<engine::ui::Button>(), t, t, std::move(onTap));
}

// Forgets the raised tab before restoring it, so a second call finds none and cannot write old
// saved values over the canvas.
void MainMenuTutorial::RestoreTab() {
  BottomHudSection* tab = raisedTab_.get();
  raisedTab_.reset();
  if (!tab || tab->transform()->childCount() == 0) return;
  if (auto* canvas =
          tab->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Canvas>()) {
    canvas->SetSortingOrder(_order);
    canvas->SetOverrideSorting(overrideBefore_);
  }
}

// Each tap handler calls this first, so the screen is free during the delay before the next step.
// It does not schedule or end anything itself.
void MainMenuTutorial::Release() {
  if (pointed_) pointed_->onClick.RemoveListener(tapSub_);
  tapSub_ = 0;
  pointed_.reset();
  RestoreTab();
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) indicator->DisableBlocker();
  StopHandAnimation();
}

void MainMenuTutorial::StartHandAnimation() {
  _sq = HandAnimation::StartPulse(_handT.get());
}

void MainMenuTutorial::StopHandAnimation() {
  HandAnimation::StopPulse(_sq, _handT.get());
}

// Does not clear the screen, so callers must have gone through Release before. The started flag is
// cleared by GiveUp, so a stopped tutorial cannot be ended from here.
void MainMenuTutorial::Finish() {
  stepName_ = "ended";
  pending_.reset();
  if (_isTutorialStarted) EndTutorial();
}

// Stopped before its end: nothing is recorded or announced, so it runs again from its start at
// the next menu visit (and a tutorial that waits for it keeps waiting).
void MainMenuTutorial::GiveUp() {
  // Logged before stepName_ is overwritten, so the line names the step that failed. Lowering the
  // tab and the blocker is left to the caller.
  engine::Log::Warning("Tutorial " + std::to_string(TutorialInd) + " stopped at step '" +
                       stepName_ + "': its target never took taps; it runs again next visit");
  stepName_ = kStoppedStep;
  pending_.reset();
  StopHandAnimation();
  _isTutorialStarted = false;
}

void MainMenuTutorial::OnDestroy() {
  if (pointed_) pointed_->onClick.RemoveListener(tapSub_);
  Tutorial::OnDestroy();
}

// ---- deck ----

void MainMenuTutorialDeck::InitTutorial() {
  // Its dependency, if any, is not waited for: the deck comes first.
  if (bottomDeckSection && bottomDeckSection->IsViewUnlocked()) StartTutorial();
}

void MainMenuTutorialDeck::StartTutorial() {
  Tutorial::StartTutorial();
  TutorialManager* manager = TutorialManager::Get();
  _handT = manager ? manager->HandT : engine::Ref<engine::Transform>();
  PointAtTab("deckTab", bottomDeckSection.get(), [this] { OnClickDeckMenu(); });
}

// Picks the shortest way to a card. If one can be upgraded already, the draw and claim steps are
// skipped; if there is none and no free draw either, the tutorial counts as complete after the tab
// alone; otherwise it goes through draw and claim first.
void MainMenuTutorialDeck::OnClickDeckMenu() {
  Release();
  if (GetUpgradableTroop()) {
    After("step", kStepDelay, [this] { PointAtCard(); });
  } else if (!deckView || !deckView->CanFreeDraw()) {
    Finish();
  } else {
    After("step", kStepDelay, [this] {
      PointAt("freeDraw", freeDrawBtn.get(), nullptr, nullptr, [this] { OnClickDraw(); });
    });
  }
}

void MainMenuTutorialDeck::OnClickDraw() {
  Release();
  // An invisible blocker holds off taps while the drawn troops are revealed.
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get())
    indicator->EnableBlockerScreen(false, {0, 0}, {}, 0);
  // PointAt names its step only after the wait, so the reveal gets a name of its own for the
  // meantime.
  stepName_ = "reveal";
  // The claim button is first looked for after 3 s and then has TryPoint's 3 s of patience, so the
  // tutorial stops about 6 s after the draw if it never appears. The invisible blocker stays up
  // until that step points or gives up.
  After("step", kRevealWait,
        [this] { PointAt("claim", claimBtn.get(), nullptr, nullptr, [this] { OnClickClaim(); }); });
}

void MainMenuTutorialDeck::OnClickClaim() {
  Release();
  After("step", kStepDelay, [this] { PointAtCard(); });
}

void MainMenuTutorialDeck::PointAtCard() {
  // Looked up afresh, since the cards may have changed during the delay or through the draw.
  // Finding none is a normal end here, not a stop, so the tutorial is saved as shown.
  _deckCard = GetUpgradableTroop();
  engine::ui::Button* button = _deckCard ? _deckCard->GetButton() : nullptr;
  if (!button) {
    Finish();
    return;
  }
  PointAt("card", button, button->transform(), _deckCard->transform(), [this] { OnClickCard(); });
}

void MainMenuTutorialDeck::OnClickCard() {
  Release();
  After("step", kPopupOpenWait, [this] {
    PointAt("upgrade", troopUpgradeBtn.get(), nullptr, nullptr, [this] { OnClickUpgrade(); });
  });
}

void MainMenuTutorialDeck::OnClickUpgrade() {
  Release();
  After("step", kStepDelay, [this] {
    PointAt("close", closePopupBtn.get(), nullptr, nullptr, [this] { OnClickClosePopup(); });
  });
}

void MainMenuTutorialDeck::OnClickClosePopup() {
  Release();
  stepName_ = "closing";
  After("step", kEndDelay, [this] { Finish(); });
}

// Of three cards, one without a badge, one with a badge at the cap and one with a badge below it,
// the third is returned. A card with a badge but no troop data skips the cap check and is returned
// too.
DeckCardTroop* MainMenuTutorialDeck::GetUpgradableTroop() const {
  engine::Transform* holder = deployedHeroHolderT.get();
  if (!holder) return nullptr;
  for (DeckCardTroop* card : holder->gameObject()->GetComponentsInChildren<DeckCardTroop>(false)) {
    if (!card->IsNotificationIconOn()) continue;
    // The popup hides Upgrade at the cap, whatever the badge says.
    const TroopDataSO* troop = card->Troop();
    if (troop && troop->GetCurrentLevel() >= TroopDescriptionPopup::kMaxLevel) continue;
    return card;
  }
  return nullptr;
}

// ---- skill tree ----

bool MainMenuTutorialSkillTree::HasUpgradeToShow() const {
  // The page hides Upgrade for good once every node is bought.
  return upgradeBtn && upgradeBtn->gameObject()->activeSelf();
}

void MainMenuTutorialSkillTree::InitTutorial() {
  // With the tab still locked it neither starts nor subscribes, so a deck tutorial ending later in
  // this visit does not start it.
  if (!bottomDeckSection || !bottomDeckSection->IsViewUnlocked()) return;
  if (!dependentTut || dependentTut->IsTutorialShowed()) {
    After("start", kStartDelay, [this] { StartTutorial(); });
    return;
  }
  endSub_ = OnEndTutorial.Add([this](Tutorial* t) { OnDependentTutorialEnd(t); }, lifeFlag());
}

void MainMenuTutorialSkillTree::OnDependentTutorialEnd(Tutorial* tutorial) {
  // The signal reports the end of other tutorials as well, so only the awaited one passes. The
  // listener is then removed so that the start is scheduled once.
  if (!dependentTut || tutorial != dependentTut.get()) return;
  OnEndTutorial.Remove(endSub_);
  endSub_ = 0;
  After("start", kStartDelay, [this] { StartTutorial(); });
}

void MainMenuTutorialSkillTree::OnDestroy() {
  OnEndTutorial.Remove(endSub_);
  MainMenuTutorial::OnDestroy();
}

void MainMenuTutorialSkillTree::StartTutorial() {
  // Nothing left to buy: no Upgrade to point at, so nothing to teach in this visit.
  if (!HasUpgradeToShow()) return;
  // HasUpgradeToShow reads the button's own active flag, not its parents', so it can answer while
  // the skill page is still closed. Returning ahead of this call leaves the tutorial unstarted and
  // unsaved.
  Tutorial::StartTutorial();
  TutorialManager* manager = TutorialManager::Get();
  _handT = manager ? manager->HandT : engine::Ref<engine::Transform>();
  PointAtTab("skillTab", bottomDeckSection.get(), [this] { OnClickDeckMenu(); });
}

void MainMenuTutorialSkillTree::OnClickDeckMenu() {
  Release();
  After("step", kPageWait, [this] {
    // Asked again because the page has had 0.8 s to open and update itself. If the button is now
    // hidden the tutorial ends as shown, where PointAt would have retried and then stopped it
    // unsaved.
    if (!HasUpgradeToShow()) {
      Finish();
      return;
    }
    PointAt("upgrade", upgradeBtn.get(), nullptr, nullptr, [this] { OnClickUpgrade(); });
  });
}

void MainMenuTutorialSkillTree::OnClickUpgrade() {
  Release();
  stepName_ = "closing";
  After("step", kEndDelay, [this] { Finish(); });
}
