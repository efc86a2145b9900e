/*
 * Guides the player through changing a cart's direction: tap the cart, use the anticlockwise
 * toggle, close the popup. It waits for the tutorial it depends on to end, then for an open shop
 * with a standing cart. From there step_ decides which callbacks count, and each accepted action
 * drops its own subscription, stops the hand and schedules the next step after a delay. If the
 * shop closes midway, OnShopClosed undoes the changes and the sequence waits to begin again from
 * the cart.
 */
#include "tutorials/change_cart_direction_tutorial.h"

#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "core/ui/screen_point_indicator.h"
#include "tutorials/hand_animation.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_screen.h"

namespace {
constexpr float kDimming = 0.8f;

// Gives null when the level, its cart controller or the carts are absent, so callers test one
// result.
Cart* FirstCart() {
  LevelController* level = LevelController::Get();
  if (!level || !level->cartController) return nullptr;
  const auto& carts = level->cartController->GetAllCarts();
  return carts.empty() ? nullptr : carts[0].get();
}
}  // namespace

void ChangeCartDirectionTutorial::InitTutorial() {
  if (!dependentTut) return;  // nothing would ever start it
  step_ = Step::Waiting;
  endSub_ = OnEndTutorial.Add([this](Tutorial* t) { OnDependentTutorialEnd(t); }, lifeFlag());
}

// The event reports the end of other tutorials too, hence the comparison. The subscription is
// dropped on the first match, so the dependency starts this sequence only once.
void ChangeCartDirectionTutorial::OnDependentTutorialEnd(Tutorial* tutorial) {
  if (!dependentTut || tutorial != dependentTut.get()) return;
  OnEndTutorial.Remove(endSub_);
  endSub_ = 0;
  After("Start", kStartDelay, [this] { TryStart(); });
}

// StartTutorial uses the manager, the hand and the first cart without testing them, so it may run
// only right after this has returned true.
bool ChangeCartDirectionTutorial::CanStart() const {
  return TutorialScreen::OpenShop() && FirstCart() && clockDirectionTgl && antiClockDirectionTgl &&
         directionPopupCloseBtn && TutorialManager::Get() && TutorialManager::Get()->HandT;
}

// Runs after a delay, so everything is tested anew. A failed test waits for another shop; a moving
// cart only causes a retry every 0.1 s, and each retry repeats all the tests.
void ChangeCartDirectionTutorial::TryStart() {
  if (step_ != Step::Waiting) return;
  if (!CanStart()) {
    WaitForNextShop();
    return;
  }
  // A cart still parking for the shop is pointed at once it stands.
  Cart* cart = FirstCart();
  if (cart->hasTarget() || cart->returningToTrack()) {
    After("Start", 0.1f, [this] { TryStart(); });
    return;
  }
  StartTutorial();
}

// The start delay applies again after the shop opens, and TryStart returns here if something is
// still missing, so the wait repeats for as many shops as it takes.
void ChangeCartDirectionTutorial::WaitForNextShop() {
  step_ = Step::Waiting;
  nextShop_.Start([this] { After("Start", kStartDelay, [this] { TryStart(); }); }, lifeFlag());
}

void ChangeCartDirectionTutorial::StartTutorial() {
  TutorialManager* manager = TutorialManager::Get();
  _handT = manager->HandT;
  // Remembered before HandUnder moves the hand into the popup; both the normal finish and the
  // rollback need it to put the hand back.
  _handOriginalParent = _handT->parent();
  Tutorial::StartTutorial();
  step_ = Step::PointingCart;
  LogStep("cart");
  cartSub_ = Cart::OnClickCartEvent.Add([this](Cart* c) { OnClickCart(c); }, lifeFlag());
  closedSub_ = InGameShop::OnShopClosed.Add([this] { OnShopClosed(); }, lifeFlag());
  _cart = FirstCart();
  const engine::Vector2 point = TutorialScreen::ScreenOfWorld(_cart->transform()->position());
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get())
    indicator->EnableBlockerScreen(true, point, {_handT.get()}, kDimming);
  _handT->SetPosition(TutorialScreen::HandPointOver(point));
  TutorialCaption::Show(stepTexts.empty() ? std::string() : stepTexts[0], point);
  StartHandAnimation();
}

// Only the cart being pointed at counts; a tap on another cart leaves the step as it is.
void ChangeCartDirectionTutorial::OnClickCart(Cart* cart) {
  if (step_ != Step::PointingCart || !cart || cart != _cart.get()) return;
  Cart::OnClickCartEvent.Remove(cartSub_);
  cartSub_ = 0;
  StopHandAnimation();
  TutorialCaption::Hide();
  // Locked at once: an OK in the gap would close the popup the next step points into.
  if (directionPopupCloseBtn) directionPopupCloseBtn->SetInteractable(false);
  // The step advances before the delay, so a shop that closes during the gap is still seen by
  // OnShopClosed as an active step and rolled back.
  step_ = Step::PointingToggle;
  LogStep("toggle");
  After("Step", kStepDelay, [this] { PointAtToggle(); });
}

// The hand becomes a child of the toggle, so it follows the popup if that moves.
void ChangeCartDirectionTutorial::PointAtToggle() {
  if (!antiClockDirectionTgl) return;
  toggleSub_ = antiClockDirectionTgl->onValueChanged.AddListener(
      [this](bool on) { OnClickAnticlockwiseBtn(on); }, lifeFlag());
  HandUnder(antiClockDirectionTgl->transform());
  if (directionPopupCloseBtn) directionPopupCloseBtn->SetInteractable(false);
  Caption(1);
  StartHandAnimation();
}

// The new value is ignored: a change of this toggle in either direction completes the step.
void ChangeCartDirectionTutorial::OnClickAnticlockwiseBtn(bool /*isOn*/) {
  if (step_ != Step::PointingToggle) return;
  if (antiClockDirectionTgl) antiClockDirectionTgl->onValueChanged.RemoveListener(toggleSub_);
  toggleSub_ = 0;
  StopHandAnimation();
  TutorialCaption::Hide();
  step_ = Step::PointingClose;
  LogStep("close");
  After("Step", kStepDelay, [this] { PointAtClose(); });
}

// Reverses the locks of the earlier step: the clockwise toggle is disabled and the close button,
// locked since the cart was tapped, works again.
void ChangeCartDirectionTutorial::PointAtClose() {
  if (!directionPopupCloseBtn) return;
  closeSub_ = directionPopupCloseBtn->onClick.AddListener([this] { OnClickDirectionPopupClose(); },
                                                          lifeFlag());
  HandUnder(directionPopupCloseBtn->transform());
  if (clockDirectionTgl) clockDirectionTgl->SetInteractable(false);
  directionPopupCloseBtn->SetInteractable(true);
  Caption(2);
  StartHandAnimation();
}

void ChangeCartDirectionTutorial::OnClickDirectionPopupClose() {
  if (step_ != Step::PointingClose) return;
  if (directionPopupCloseBtn) directionPopupCloseBtn->onClick.RemoveListener(closeSub_);
  closeSub_ = 0;
  if (clockDirectionTgl) clockDirectionTgl->SetInteractable(true);
  // The hand sits under the close button at this point, so it has to leave before the popup goes
  // away with it.
  if (_handT) _handT->SetParent(_handOriginalParent.get(), true);
  StopHandAnimation();
  TutorialCaption::Hide();
  // From here the tutorial counts as done, so a closing shop must no longer roll it back to the
  // first step.
  InGameShop::OnShopClosed.Remove(closedSub_);
  closedSub_ = 0;
  step_ = Step::Ending;
  // The close button's own handler closes the popup and takes its dimming down.
  After("End", kEndDelay, [this] { EndTutorial(); });
}

// Idle is not Waiting, so a late TryStart can't begin the finished tutorial again.
void ChangeCartDirectionTutorial::EndTutorial() {
  step_ = Step::Idle;
  Tutorial::EndTutorial();
}

void ChangeCartDirectionTutorial::OnShopClosed() {
  // The shop closed under the tutorial (a shop that closes by itself): everything it changed is
  // put back and it waits for the next shop, from the first step.
  const Step was = step_;
  // While waiting there is nothing to undo, and while ending the changes are already undone.
  if (was != Step::PointingCart && was != Step::PointingToggle && was != Step::PointingClose)
    return;
  // Drops a pending PointAtToggle or PointAtClose, which would otherwise subscribe and move the
  // hand after the rollback.
  CancelInvoke("Step");
  Cart::OnClickCartEvent.Remove(cartSub_);
  InGameShop::OnShopClosed.Remove(closedSub_);
  cartSub_ = closedSub_ = 0;
  if (antiClockDirectionTgl && toggleSub_)
    antiClockDirectionTgl->onValueChanged.RemoveListener(toggleSub_);
  if (directionPopupCloseBtn && closeSub_)
    directionPopupCloseBtn->onClick.RemoveListener(closeSub_);
  toggleSub_ = closeSub_ = 0;
  if (clockDirectionTgl) clockDirectionTgl->SetInteractable(true);
  if (directionPopupCloseBtn) directionPopupCloseBtn->SetInteractable(true);
  if (_handT) _handT->SetParent(_handOriginalParent.get(), true);
  StopHandAnimation();
  TutorialCaption::Hide();
  // Before the tap the dimming is this tutorial's own; after it, the popup's (the level takes
  // it down as it closes the popup).
  if (was == Step::PointingCart)
    if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) indicator->DisableBlocker();
  // EndTutorial isn't called on this path, so the started mark is cleared here.
  _isTutorialStarted = false;
  WaitForNextShop();
}

// The local position is zeroed after the change of parent, which puts the hand exactly on the
// target's origin whatever offset the move left.
void ChangeCartDirectionTutorial::HandUnder(engine::Transform* target) {
  if (!_handT || !target) return;
  _handT->SetPosition(target->position());
  _handT->SetParent(target, true);
  _handT->SetLocalPosition(engine::Vector3(0, 0, 0));
}

// The handle is kept because StopHandAnimation needs it to end this same pulse.
void ChangeCartDirectionTutorial::StartHandAnimation() {
  _handSq = HandAnimation::StartPulse(_handT.get());
}

void ChangeCartDirectionTutorial::StopHandAnimation() {
  HandAnimation::StopPulse(_handSq, _handT.get());
}

// A missing text gives an empty caption instead of an error: with two texts, Caption(2) shows an
// empty string and the step still works.
void ChangeCartDirectionTutorial::Caption(size_t i) const {
  TutorialCaption::Show(i < stepTexts.size() ? stepTexts[i] : std::string());
}

// The cart, shop and tutorial events don't belong to this object and can outlive it, so its
// subscriptions and the wait for the next shop are ended here.
void ChangeCartDirectionTutorial::OnDestroy() {
  Tutorial::OnDestroy();
  OnEndTutorial.Remove(endSub_);
  Cart::OnClickCartEvent.Remove(cartSub_);
  nextShop_.Cancel();
  InGameShop::OnShopClosed.Remove(closedSub_);
}
