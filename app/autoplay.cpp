/*
 * Turns what the scene shows into finger gestures, kept as a queue of frames that each hold the
 * input events to add. Poll passes the real device's events on, then plays one queued frame, and
 * asks Plan for more only when the queue is empty, so each choice is made on the scene as the last
 * gesture left it. Plan tries its helpers in a fixed order and stops at the first that queues
 * something. A card drag alone spans several plans, with drag_, dragged_ and finger_ carrying its
 * state from one to the next.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "battle/level/item_remove_confirmation.h"
#include "battle/level/level_controller.h"
#include "battle/shop/droppable.h"
#include "battle/shop/in_game_shop.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/shop/missing_item_warning_popup.h"
#include "battle/skills/skill_controller.h"
#include "battle/skills/skill_panel_popup.h"
#include "battle/troops/outpost.h"
#include "battle/ui/game_over_ui_panel_popup.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "engine/base/log.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransformUtility;
using Data = InGameShopCardTypeData;

// A gesture this long after the previous one, as a person would pause to look.
constexpr int kLookFrames = 12;
// Gestures in one shop visit before it taps Fight whatever is left.
constexpr int kGesturesPerShop = 12;
// A redraw clears tried_ but not shopGestures_, so even after four redraws the visit's card
// gestures stay within kGesturesPerShop.
constexpr int kRefreshesPerShop = 4;
// A balance worth a redraw: enough for the redraw and the cheapest card after it.
constexpr int kWorthARedraw = 20;

engine::Camera* CanvasCamera(const engine::Transform* t) {
  auto* canvas = t->gameObject()->GetComponentInParent<engine::ui::Canvas>();
  return canvas ? canvas->eventCamera() : nullptr;
}

// The screen point of a world point as the battle's camera shows it.
Vector2 ScreenOfWorld(Vector3 world) {
  // Outside a battle there is no gameplay interface to ask, so the main camera stands in.
  GameplayUiController* ui = GameplayUiController::Current();
  return RectTransformUtility::WorldToScreenPoint(ui ? ui->MainCam.get() : engine::Camera::main(),
                                                  world);
}

// The middle of an interface element on screen.
Vector2 ScreenOfUi(const engine::Transform* t) {
  Vector3 middle = t->position();
  // A rect's position is its pivot, which may lie off centre, so the middle comes from two
  // opposite corners: (0, 0) and (200, 100) give (100, 50).
  if (auto* rt = dynamic_cast<const engine::ui::RectTransform*>(t)) {
    const auto corners = rt->GetWorldCorners();
    middle = (corners[0] + corners[2]) * 0.5f;
  }
  return RectTransformUtility::WorldToScreenPoint(CanvasCamera(t), middle);
}

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::ui::Screen::width()) &&
         p.y <= static_cast<float>(engine::ui::Screen::height());
}

// Active, and grown in: no part between it and its root canvas is still scaling.
bool FullyShown(const engine::Transform* t) {
  if (!t || !t->gameObject()->activeInHierarchy()) return false;
  // The scale of every parent counts: a full-size button inside a popup at 0.5 is not yet shown.
  // The canvas test comes before the scale test, so the root canvas's own scale is never judged.
  for (const engine::Transform* p = t; p; p = p->parent()) {
    auto* canvas = p->gameObject()->GetComponent<engine::ui::Canvas>();
    if (canvas && canvas->isRootCanvas()) break;
    if (p->localScale().x < 0.99f || p->localScale().y < 0.99f) return false;
  }
  return OnScreen(ScreenOfUi(t));
}

// Null is simply not tappable, so callers can pass a reference's get() unchecked.
bool Tappable(const engine::ui::Button* b) {
  return b && b->IsInteractable() && FullyShown(b->transform());
}

bool IsUtility(const Data* d, Data::UtilityCardDataType kind) {
  auto* u = dynamic_cast<const InGameShopCardTypeUtilityData*>(d);
  return u && u->utilityCardDataType == kind;
}

}  // namespace

// Only a reference to the device is kept, so the device must outlive this object.
Autoplayer::Autoplayer(unsigned long long seed, engine::InputSource& device)
    : device_(device), rng_(seed) {}

void Autoplayer::Poll(std::vector<engine::InputEvent>& out) {
  device_.Poll(out);
  // The second test covers a plan that queued nothing, since front() on an empty deque is
  // undefined.
  if (frames_.empty()) Plan();
  if (frames_.empty()) return;
  // A frame queued by Wait is empty: it adds no event but still uses up one Poll, which is how
  // time passes between gestures.
  out.insert(out.end(), frames_.front().begin(), frames_.front().end());
  frames_.pop_front();
}

// Both ends are included and low must not exceed high. Index picks therefore pass size - 1 and
// need a list that is not empty.
int Autoplayer::Between(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng_);
}

bool Autoplayer::Chance(double p) {
  return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

// ---- gestures ----

void Autoplayer::Wait(int frames) {
  for (int i = 0; i < frames; ++i) frames_.emplace_back();
}

void Autoplayer::Down(Vector2 at) {
  engine::InputEvent e;
  e.type = engine::InputEventType::PointerDown;
  e.pointer = engine::PointerKind::Finger;
  e.position = at;
  finger_ = at;
  frames_.push_back({e});
}

// Spreads the move evenly, one event a frame, ending on the target: from y 100 to 140 in 4 frames
// gives 110, 120, 130, 140. The frame count must be at least 1 for the game to see the move that
// finger_ records.
void Autoplayer::MoveTo(Vector2 to, int frames) {
  const Vector2 from = finger_;
  for (int i = 1; i <= frames; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(frames);
    engine::InputEvent e;
    e.type = engine::InputEventType::PointerMove;
    e.pointer = engine::PointerKind::Finger;
    e.position = from + (to - from) * k;
    frames_.push_back({e});
  }
  finger_ = to;
}

// Lifts at the last point Down or MoveTo left in finger_, so it must follow one of them.
void Autoplayer::Up() {
  engine::InputEvent e;
  e.type = engine::InputEventType::PointerUp;
  e.pointer = engine::PointerKind::Finger;
  e.position = finger_;
  frames_.push_back({e});
}

void Autoplayer::Tap(Vector2 at) {
  Down(at);
  Up();
  Wait(kLookFrames + Between(0, 8));
}

// ---- choices ----

void Autoplayer::Plan() {
  // The finger is still down in the middle of a drag, so this comes before everything else;
  // another gesture would press again without a release.
  if (drag_ != DragStep::None) {
    ContinueCardDrag();
    return;
  }
  if (!GameplayUiController::Current()) {
    if (!PlanTutorial() && !PlanMenu()) Wait(10);
    return;
  }
  // Each helper returns true only after queuing something, and the || stops there, so two gestures
  // never mix in one plan.
  if (PlanTutorial() || PlanBattlePopups() || PlanSkillChoice()) return;
  LevelController* level = LevelController::Get();
  InGameShop* shop = level ? level->inGameShop.get() : nullptr;
  if (shop && PlanShop(*shop)) return;
  Wait(10);
}

bool Autoplayer::PlanMenu() {
  const std::optional<MenuTap> tap = menu_.Next();
  if (!tap) return false;
  if (tap->tap)
    engine::Log::Info(std::string("autoplay: ") + tap->what + " at " +
                      std::to_string(engine::Time::time()) + " s");
  if (!tap->tap) {
    Wait(tap->waitFrames);
  } else if (tap->dragTo) {
    // A slow scroll, held still at its end so the view does not coast on.
    Down(tap->at);
    MoveTo(*tap->dragTo, 20);
    Wait(8);
    Up();
    Wait(tap->waitFrames);
  } else {
    Tap(tap->at);
    // Comes on top of Tap's own pause of 12 to 20 frames: a waitFrames of 40 gives 52 to 60 idle
    // frames.
    Wait(tap->waitFrames);
  }
  return true;
}

bool Autoplayer::PlanBattlePopups() {
  // Used without a null check: Plan comes here only when a gameplay interface exists.
  GameplayUiController* ui = GameplayUiController::Current();
  if (GameOverUIPanelPopup* end = ui->gameOverUIPanelPopup.get()) {
    if (end->IsShowing() && Tappable(end->continueBtn.get())) {
      Tap(ScreenOfUi(end->continueBtn->transform()));
      Wait(60);
      return true;
    }
  }
  if (MissingItemWarningPopup* warning = ui->missingItemWarningPopup.get()) {
    if (Tappable(warning->yesButton.get())) {
      Tap(ScreenOfUi(warning->yesButton->transform()));
      return true;
    }
  }
  LevelController* level = LevelController::Get();
  if (!level) return false;
  if (level->cartDirectionPopupShown() && FullyShown(level->cartDirectionOkBtnT.get())) {
    Tap(ScreenOfUi(level->cartDirectionOkBtnT.get()));
    return true;
  }
  if (!level->IsActionPending()) return false;
  // A removal asks yes or no; a swap waits for the second outpost to be tapped.
  if (ItemRemoveConfirmation* ask = level->itemRemoveConfirmation.get()) {
    // Both buttons must be ready although one is tapped, and the random draw is made only then, so
    // waiting uses up no draws.
    if (ask->buttonsInteractable() && Tappable(ask->yesBtn.get()) && Tappable(ask->noBtn.get())) {
      engine::ui::Button* answer = Chance(0.8) ? ask->yesBtn.get() : ask->noBtn.get();
      Tap(ScreenOfUi(answer->transform()));
      return true;
    }
  }
  engine::Transform* cancel = level->swapCancelBtnT.get();
  if (cancel && cancel->gameObject()->activeInHierarchy()) {
    std::vector<Outpost*> offered;
    for (Outpost* o : level->GetAllOutposts())
      if (o && o->Droppable() && o->Droppable()->isPulsing()) offered.push_back(o);
    // Swap taps share the shop visit's count. If the swap card was gesture 12, taps 13 to 15 go to
    // outposts and the 16th cancels, so a swap that never completes cannot hold the visit up.
    ++shopGestures_;
    if (offered.empty() || shopGestures_ > kGesturesPerShop + 3) {
      Tap(ScreenOfUi(cancel));
    } else {
      Outpost* o = offered[static_cast<size_t>(Between(0, static_cast<int>(offered.size()) - 1))];
      Tap(ScreenOfWorld(o->transform()->position()));
    }
    return true;
  }
  return false;
}

bool Autoplayer::PlanSkillChoice() {
  SkillController* skills = SkillController::Get();
  SkillPanelPopup* popup = skills ? skills->skillPanelPopup.get() : nullptr;
  if (!popup || !popup->IsOpen()) return false;
  std::vector<SkillCardInGame*> ready;
  for (const auto& card : popup->skillSelectionCards) {
    if (!card || !card->gameObject()->activeInHierarchy()) continue;
    // One unfinished card puts off the whole choice, so the pick is made among the full set.
    if (card->IsShowPending() || !Tappable(card->cardBtn.get())) return false;  // still coming
    ready.push_back(card.get());
  }
  if (ready.empty()) return false;
  SkillCardInGame* pick =
      ready[static_cast<size_t>(Between(0, static_cast<int>(ready.size()) - 1))];
  Tap(ScreenOfUi(pick->cardBtn->transform()));
  Wait(60);  // the choice is applied 0.7 s later
  return true;
}

bool Autoplayer::PlanShop(InGameShop& shop) {
  if (!shop.isOpen() || shop.isClosing()) {
    // Ending the visit here makes the next opening start with fresh counters.
    inShop_ = false;
    return false;
  }
  if (!inShop_) {
    inShop_ = true;
    shopGestures_ = 0;
    refreshes_ = 0;
    Wait(Between(20, 40));
    return true;
  }
  LevelController* level = LevelController::Get();
  // With a purchase or a removal or swap unsettled, the balance and the cards may still change, so
  // nothing new is started.
  if (shop.IsPurchaseUnderWay() || (level && level->IsActionPending())) return false;
  std::vector<InGameShopCard*> cards = shop.Cards();
  for (InGameShopCard* card : cards)
    if (card->shown() && !FullyShown(card->CardContentHolderRt())) return false;  // growing in
  GameplayUiController* ui = GameplayUiController::Current();
  // Coins already promised are taken off first: 50 in hand with 15 promised leaves 35 to spend.
  const int balance = ui->ShopCoin() - shop.CoinsPromised();
  std::vector<InGameShopCard*> affordable;
  for (InGameShopCard* card : cards) {
    const Data* d = card->CardData.get();
    if (!card->shown() || !d || d->cost > balance || !card->iconRt) continue;
    // Compares the shared data pointer, not the card object, so a card that gets new data counts
    // as untried. Holding the pointers also keeps an old address from being reused while it is
    // listed.
    if (std::find(tried_.begin(), tried_.end(), card->CardData) != tried_.end()) continue;
    affordable.push_back(card);
  }
  if (shopGestures_ < kGesturesPerShop && !affordable.empty()) {
    InGameShopCard* card =
        affordable[static_cast<size_t>(Between(0, static_cast<int>(affordable.size()) - 1))];
    // Counted and recorded before the outcome is known, so a card passed over or without a target
    // is not picked again from this offer.
    ++shopGestures_;
    tried_.push_back(card->CardData);
    // A person rarely pays to take a troop away: most removal and swap cards are passed over.
    const Data* d = card->CardData.get();
    if ((IsUtility(d, Data::UtilityCardDataType::RemoveUnit) ||
         IsUtility(d, Data::UtilityCardDataType::SwapUnits)) &&
        !Chance(0.2)) {
      Wait(2);
      return true;
    }
    const Vector2 icon = RectTransformUtility::WorldToScreenPoint(CanvasCamera(card->iconRt.get()),
                                                                  card->iconRt->position());
    // The finger stays down at the end of this plan. The target is chosen only in the next one,
    // after these five frames have played and the shop has had the chance to take up the drag.
    Down(icon);
    MoveTo({icon.x, icon.y + 40}, 4);
    dragged_ = card;
    drag_ = DragStep::Held;
    return true;
  }
  // Reached when no card is left to try or the gestures are used up. If the 0.7 draw fails,
  // control falls straight through to Fight.
  if (refreshes_ < kRefreshesPerShop && balance >= kWorthARedraw && Chance(0.7) &&
      Tappable(shop.refreshButton.get())) {
    ++refreshes_;
    tried_.clear();
    Tap(ScreenOfUi(shop.refreshButton->transform()));
    Wait(20);
    return true;
  }
  if (Tappable(shop.fightButton.get())) {
    tried_.clear();
    Tap(ScreenOfUi(shop.fightButton->transform()));
    return true;
  }
  return false;
}

void Autoplayer::ContinueCardDrag() {
  InGameShopCard* card = dragged_.get();
  // A card that is gone or not being dragged ends here too, because the finger must be lifted
  // before any other gesture.
  if (drag_ == DragStep::OnTarget || !card || InGameShopCard::DraggingShopCard.get() != card) {
    // Released on the target (or the shop refused the drag): it flies there, or home.
    Up();
    Wait(kLookFrames + Between(10, 25));
    drag_ = DragStep::None;
    dragged_.reset();
    return;
  }
  const std::vector<Droppable*>& targets = card->droppables();
  std::vector<Droppable*> live;
  for (Droppable* d : targets)
    if (d) live.push_back(d);
  // With nothing to aim at, the card is let go where it is; tried_ already lists it, so it is not
  // picked again from this offer.
  if (live.empty() || !card->iconRt) {
    Up();
    Wait(kLookFrames);
    drag_ = DragStep::None;
    dragged_.reset();
    return;
  }
  Droppable* target = live[static_cast<size_t>(Between(0, static_cast<int>(live.size()) - 1))];
  // The icon is held above the finger: the finger goes where it puts the icon on the target.
  const Vector2 icon = RectTransformUtility::WorldToScreenPoint(CanvasCamera(card->iconRt.get()),
                                                                card->iconRt->position());
  // With the icon at (300, 520) and the finger at (300, 440) the offset is (0, 80), so for a
  // target at (500, 900) the finger goes to (500, 820).
  const Vector2 offset = icon - finger_;
  MoveTo(ScreenOfWorld(target->Position()) - offset, 10);
  Wait(2);
  drag_ = DragStep::OnTarget;
}

}  // namespace app
