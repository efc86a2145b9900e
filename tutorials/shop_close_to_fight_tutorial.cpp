/*
 * Waits for another tutorial to end, then points at the Fight button until it is tapped. step_
 * drives it from Waiting to Pointing to Ending and back to Idle, and the handlers check it so that
 * late calls do nothing. TryStart either starts the pointing or hands over to NextShopWait, which
 * leads back to TryStart. Both ways out of Pointing, the tap and the shop closing, go through
 * Release.
 */
#include "tutorials/shop_close_to_fight_tutorial.h"

#include "battle/shop/in_game_shop.h"
#include "core/ui/screen_point_indicator.h"
#include "tutorials/hand_animation.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_screen.h"

namespace {
constexpr float kDimming = 0.8f;
}

void ShopCloseToFightTutorial::InitTutorial() {
  if (!dependentTut) return;  // nothing would ever start it
  step_ = Step::Waiting;
  endSub_ = OnEndTutorial.Add([this](Tutorial* t) { OnDependentTutorialEnd(t); }, lifeFlag());
}

void ShopCloseToFightTutorial::OnDependentTutorialEnd(Tutorial* tutorial) {
  if (!dependentTut || tutorial != dependentTut.get()) return;
  OnEndTutorial.Remove(endSub_);
  endSub_ = 0;
  // The conditions are checked after the delay, not now, because the shop may open or close within
  // that half second.
  After("Start", kStartDelay, [this] { TryStart(); });
}

// StartTutorial uses the button, the manager and the hand without checking them, so each must be
// tested here.
bool ShopCloseToFightTutorial::CanStart() const {
  TutorialManager* manager = TutorialManager::Get();
  return TutorialScreen::OpenShop() && fightBtn && fightBtn->IsInteractable() &&
         TutorialScreen::IsShownFullSize(fightBtn->transform()) && manager && manager->HandT;
}

void ShopCloseToFightTutorial::TryStart() {
  if (step_ != Step::Waiting) return;
  if (CanStart())
    StartTutorial();
  else
    WaitForNextShop();
}

void ShopCloseToFightTutorial::WaitForNextShop() {
  step_ = Step::Waiting;
  // A new shop gets the same 0.5 s before the check. If it still cannot start, TryStart comes back
  // here and waits for the one after.
  nextShop_.Start([this] { After("Start", kStartDelay, [this] { TryStart(); }); }, lifeFlag());
}

void ShopCloseToFightTutorial::StartTutorial() {
  Tutorial::StartTutorial();
  step_ = Step::Pointing;
  LogStep("fight");
  engine::Transform* button = fightBtn->transform();
  // Read before the button is lifted; the indicator and the caption share this one point.
  const engine::Vector2 point = TutorialScreen::ScreenOfUi(button);
  _handT = TutorialManager::Get()->HandT;
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) {
    indicator->EnableBlockerScreen(true, point, {_handT.get(), button}, kDimming);
    TutorialScreen::HandOnTop(_handT.get());
  }
  clickSub_ = fightBtn->onClick.AddListener([this] { OnClickFight(); }, lifeFlag());
  closedSub_ = InGameShop::OnShopClosed.Add([this] { OnShopClosed(); }, lifeFlag());
  _handT->SetPosition(button->position());
  TutorialCaption::Show(caption, point);
  StartHandAnimation();
}

// Undoes what StartTutorial set up on screen and drops both listeners. The ids are zeroed so that
// a later start begins with none.
void ShopCloseToFightTutorial::Release() {
  if (fightBtn) fightBtn->onClick.RemoveListener(clickSub_);
  InGameShop::OnShopClosed.Remove(closedSub_);
  clickSub_ = closedSub_ = 0;
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) indicator->DisableBlocker();
  StopHandAnimation();
  TutorialCaption::Hide();
}

void ShopCloseToFightTutorial::OnClickFight() {
  if (step_ != Step::Pointing) return;
  // The button's own handler runs as well: the shop closes, or asks about what is missing.
  Release();
  // Release has already dropped the shop-closed listener, so a shop closing from here on cannot
  // send the tutorial back to Waiting during the 0.3 s before its end.
  step_ = Step::Ending;
  After("End", kEndDelay, [this] { EndTutorial(); });
}

void ShopCloseToFightTutorial::OnShopClosed() {
  if (step_ != Step::Pointing) return;
  Release();
  // EndTutorial is not called on this path, so the run is not recorded and the whole pointing
  // starts over at the next shop.
  _isTutorialStarted = false;
  WaitForNextShop();
}

void ShopCloseToFightTutorial::EndTutorial() {
  // Set before the base class ends the tutorial, so a listener told of the end already reads Idle
  // from step().
  step_ = Step::Idle;
  Tutorial::EndTutorial();
}

void ShopCloseToFightTutorial::StartHandAnimation() {
  _sq = HandAnimation::StartPulse(_handT.get());
}

void ShopCloseToFightTutorial::StopHandAnimation() {
  HandAnimation::StopPulse(_sq, _handT.get());
}

void ShopCloseToFightTutorial::OnDestroy() {
  Tutorial::OnDestroy();
  // These callbacks capture this object, so those still subscribed are dropped along with it.
  OnEndTutorial.Remove(endSub_);
  nextShop_.Cancel();
  InGameShop::OnShopClosed.Remove(closedSub_);
}
