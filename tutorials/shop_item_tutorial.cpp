#include "tutorials/shop_item_tutorial.h"

#include "battle/level/level_controller.h"
#include "battle/shop/card_priority.h"
#include "battle/shop/in_game_shop.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/ui/screen_point_indicator.h"
#include "engine/ui/canvas.h"
#include "tutorials/hand_animation.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_screen.h"

void ShopItemTutorial::Start() {
  if (IsTutorialShowed()) return;
  listeningToShop_ = true;
  appearedSub_ = InGameShop::OnShopAppeared.Add([this] { OnShopAppeared(); }, lifeFlag());
  closedSub_ = InGameShop::OnShopClosed.Add([this] { OnShopDisappeared(); }, lifeFlag());
  // A shop opened before this subscription sent its event unheard, so the present state is read
  // once.
  _isShopVisible = TutorialScreen::OpenShop() != nullptr;
}

void ShopItemTutorial::OnDestroy() {
  Tutorial::OnDestroy();
  InGameShop::OnShopAppeared.Remove(appearedSub_);
  InGameShop::OnShopClosed.Remove(closedSub_);
  OnEndTutorial.Remove(endSub_);
  ListenToCard(false);
}

void ShopItemTutorial::InitTutorial() {
  step_ = Step::Waiting;
  if (dependencyShown()) {
    CheckIfTutorialCanStart();
  } else {
    endSub_ = OnEndTutorial.Add([this](Tutorial* t) { OnDependentTutorialEnd(t); }, lifeFlag());
  }
}

bool ShopItemTutorial::dependencyShown() const {
  return !dependentTut || dependentTut->IsTutorialShowed();
}

void ShopItemTutorial::OnShopAppeared() {
  _isShopVisible = true;
  CheckIfTutorialCanStart();
}

void ShopItemTutorial::OnShopDisappeared() {
  _isShopVisible = false;
  if (step_ == Step::Scheduled) {
    // Both the first delay and the settle retries are booked under this name, so either one is
    // dropped.
    CancelInvoke("Start");
    step_ = Step::Waiting;
  } else if (step_ == Step::Pointing) {
    // Closed under the tutorial (a shop that closes by itself): nothing stays dimmed or lifted,
    // and the next shop tries again.
    Release();
    // EndTutorial is not called on this path, so the started mark is cleared here; the shop
    // listeners stay for the next try.
    _isTutorialStarted = false;
    step_ = Step::Waiting;
  }
}

void ShopItemTutorial::OnDependentTutorialEnd(Tutorial* tutorial) {
  if (!dependentTut || tutorial != dependentTut.get()) return;
  OnEndTutorial.Remove(endSub_);
  endSub_ = 0;
  CheckIfTutorialCanStart();
}

// StartTutorial relies on these checks when it uses the open shop, the card and the manager
// without testing them. Coins already promised are subtracted first: with 20 coins and 8 promised,
// a card costing 12 passes and one costing 13 waits. The base class offers no card, so for it the
// answer is false.
bool ShopItemTutorial::CanStartNow() const {
  InGameShop* shop = TutorialScreen::OpenShop();
  GameplayUiController* ui = GameplayUiController::Current();
  TutorialManager* manager = TutorialManager::Get();
  if (!shop || !ui || !manager || !manager->HandT) return false;
  const InGameShopCardTypeData* data = GetShopCardData();
  if (!data) return false;
  InGameShopCard* card = shop->GetShopCard(data);
  if (!card || !card->shown() || !card->CardContentHolderRt()) return false;
  // A card the player cannot pay for, or cannot drop anywhere, would leave them stuck under the
  // dimming: such a tutorial waits for a later shop instead.
  if (ui->ShopCoin() - shop->CoinsPromised() < data->cost) return false;
  return GetCardDroppableScreenPos().has_value();
}

void ShopItemTutorial::CheckIfTutorialCanStart() {
  // Several events can ask in a row; only a waiting tutorial books a start, so one is pending at a
  // time.
  if (step_ != Step::Waiting) return;
  if (!dependencyShown() || !_isShopVisible || !CanStartNow()) return;
  step_ = Step::Scheduled;
  After("Start", kStartDelay, [this] { StartIfStillPossible(); });
}

void ShopItemTutorial::StartIfStillPossible() {
  if (step_ != Step::Scheduled) return;
  // Read again: a redraw or a purchase in the half second may have changed the offer.
  if (!CanStartNow()) {
    // No timer tries again from here; the next shop to appear does.
    step_ = Step::Waiting;
    return;
  }
  // The hole and the drop are screen points of the field: taken while the shop still zooms
  // the camera in, they would be off by the time the player lets go.
  if (!TargetSettled() || !TutorialScreen::BattleCameraAtRest()) {
    // The step stays Scheduled, so the retry 0.1 s later checks the whole offer again and a
    // closing shop can still cancel it. The number of retries has no limit.
    After("Start", kSettleRetry, [this] { StartIfStillPossible(); });
    return;
  }
  StartTutorial();
}

void ShopItemTutorial::StartTutorial() {
  Tutorial::StartTutorial();
  step_ = Step::Pointing;
  LogStep("card");
  LevelController* level = LevelController::Get();
  _shopCard = level ? level->GetShopCard(GetShopCardData()) : nullptr;
  if (!_shopCard) _shopCard = TutorialScreen::OpenShop()->GetShopCard(GetShopCardData());
  // The hand shows a drag that buys: it takes the icon by its middle and lets go where the
  // icon, held above the finger, lies on the target, not with the fingertip on it.
  const engine::Vector2 iconPoint = _shopCard->IconScreenPoint();
  _handT = TutorialManager::Get()->HandT;
  _handDragAnimStartPos = TutorialScreen::HandPointOver(iconPoint);
  dropScreen_ = GetCardDroppableScreenPos().value_or(iconPoint);
  _handDragAnimEndPos = TutorialScreen::HandPointOver(_shopCard->FingerPointToDropOn(dropScreen_));
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) {
    // The whole card goes up, as its drag is taken on the card itself.
    indicator->EnableBlockerScreen(true, dropScreen_, {_handT.get(), _shopCard->transform()},
                                   kDimming);
    TutorialScreen::HandOnTop(_handT.get());
    // The icon, drawn on its own while dragged, stays above the dimming too.
    auto* overlay = indicator->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    if (_shopCard->iconCanvas && overlay) {
      iconOrderBefore_ = _shopCard->iconCanvas->sortingOrder();
      _shopCard->iconCanvas->SetSortingOrder(overlay->sortingOrder() + 1);
    }
  }
  TutorialCaption::Show(caption, dropScreen_);
  StartHandDragAnimation();
  ListenToCard(true);
}

void ShopItemTutorial::ListenToCard(bool on) {
  InGameShopCard* card = _shopCard.get();
  if (!on || !card) {
    if (card) {
      card->OnDragBeginEvent.Remove(dragBeginSub_);
      card->OnDragEndEvent.Remove(dragEndSub_);
      card->OnCardAppliedEvent.Remove(appliedSub_);
    }
    dragBeginSub_ = dragEndSub_ = appliedSub_ = 0;
    return;
  }
  // Pair this with a call for off: turning on twice would overwrite the ids, and the earlier
  // listeners could no longer be removed by them.
  dragBeginSub_ = card->OnDragBeginEvent.Add([this] { OnCardDragBegin(); }, lifeFlag());
  dragEndSub_ = card->OnDragEndEvent.Add([this] { OnCardDragEnd(); }, lifeFlag());
  appliedSub_ = card->OnCardAppliedEvent.Add([this] { OnCardApplied(); }, lifeFlag());
}

void ShopItemTutorial::StartHandDragAnimation() {
  HandAnimation::StartDrag(_handT.get(), _handDragAnimStartPos, _handDragAnimEndPos);
}

void ShopItemTutorial::StopHandDragAnimation() {
  HandAnimation::StopDrag(_handT.get());
}

void ShopItemTutorial::OnCardDragBegin() {
  if (step_ == Step::Pointing) StopHandDragAnimation();
}

void ShopItemTutorial::OnCardDragEnd() {
  // A drop that bought nothing brings the hand back. Once OnCardApplied has run the step is Idle,
  // so the hand stays away.
  if (step_ == Step::Pointing) StartHandDragAnimation();
}

void ShopItemTutorial::OnCardApplied() {
  if (step_ != Step::Pointing) return;
  EndTutorial();
  // EndTutorial does not stop the hand itself, so that follows here.
  StopHandDragAnimation();
}

void ShopItemTutorial::Release() {
  ListenToCard(false);
  if (_shopCard && _shopCard->iconCanvas) _shopCard->iconCanvas->SetSortingOrder(iconOrderBefore_);
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) indicator->DisableBlocker();
  StopHandDragAnimation();
  TutorialCaption::Hide();
}

void ShopItemTutorial::EndTutorial() {
  // Set first, so a card or shop event raised during the teardown cannot end or restart the
  // tutorial.
  step_ = Step::Idle;
  ListenToCard(false);
  if (listeningToShop_) {
    InGameShop::OnShopAppeared.Remove(appearedSub_);
    InGameShop::OnShopClosed.Remove(closedSub_);
    listeningToShop_ = false;
  }
  Tutorial::EndTutorial();
  if (_shopCard && _shopCard->iconCanvas) _shopCard->iconCanvas->SetSortingOrder(iconOrderBefore_);
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) indicator->DisableBlocker();
  TutorialCaption::Hide();
}
