/*
 * Keeps the list of living carts and steers them as a group through the shop's opening and
 * closing. Creation, removal and slots all go through SetNewCartNumber. When the shop opens, carts
 * are sorted along the track, emptied and sent to evenly matched slots; when it closes, each heads
 * for a hub joint. Dead references are dropped before the list is counted or sorted, since the
 * shop handlers use its entries unchecked.
 */
#include "battle/supply/cart_controller.h"

#include <algorithm>

#include "battle/shop/in_game_shop.h"
#include "battle/supply/battle_sounds.h"
#include "battle/supply/cart.h"
#include "battle/supply/track_math.h"
#include "engine/base/log.h"
#include "toolkit/tools/utility.h"

// The range is wrapped before the shop events are subscribed, so both handlers work with the
// corrected values.
void CartController::Awake() {
  float x = TrackMath::Normalize(shopViewCartPosRange.x);
  float y = TrackMath::Normalize(shopViewCartPosRange.y);
  if (x != shopViewCartPosRange.x || y != shopViewCartPosRange.y) {
    engine::Log::Warning("CartController: the parking stretch lies outside [0, 1); wrapped");
    shopViewCartPosRange = {x, y};
  }
  appearedSub_ = InGameShop::OnShopAppeared.Add([this] { OnShopAppeared(); }, lifeFlag());
  closedSub_ = InGameShop::OnShopClosed.Add([this] { OnShopClosed(); }, lifeFlag());
}

void CartController::OnDestroy() {
  InGameShop::OnShopAppeared.Remove(appearedSub_);
  InGameShop::OnShopClosed.Remove(closedSub_);
}

void CartController::DropDeadCarts() {
  std::erase_if(availableCarts_, [](const engine::Ref<Cart>& c) { return !c; });
}

void CartController::AddCart(Track* track) {
  DropDeadCarts();
  SetNewCartNumber(static_cast<int>(availableCarts_.size()) + 1, track);
}

void CartController::SetNewCartNumber(int newCnt, Track* newCartTrack) {
  DropDeadCarts();
  if (!cartHolderT) {
    engine::Log::Error("CartController has no cart holder");
    return;
  }
  newCnt = std::max(newCnt, 0);
  // Removal needs no track, which is why RemoveAllCarts can pass null. Asking for 3 carts without
  // a track when 2 exist leaves 2.
  if (newCnt > cartHolderT->childCount() && !newCartTrack) {
    engine::Log::Error("CartController: new carts need a track; none added");
    newCnt = cartHolderT->childCount();
  }
  const std::vector<float> slots =
      TrackMath::Slots(shopViewCartPosRange.x, shopViewCartPosRange.y, newCnt);
  Tools::Utility::SetNumberOfActiveChild<Cart>(
      cartHolderT.get(), cartTemplate, newCnt, /*removeUnnecessaryChildren=*/true,
      [&](int, Cart* cart) {
        if (!cart) return;
        // The track is handed over first, because the placing step below and the cart's own Start
        // depend on it.
        cart->SetData(newCartTrack);
        // A cart added while the shop is open can be tapped there like the others.
        cart->SetClickableStatus(cartsClickable_);
        availableCarts_.push_back(cart);
        BattleSounds::Play(Sound::CartDeployed);
      },
      [&](int i, Cart* cart) {
        if (cart) cart->MoveToPositionInSpline(slots[i], i == newCnt - 1);
      },
      [&](int, Cart* cart) {
        // Takes the removed cart out at once, so the list does not wait for the next
        // DropDeadCarts.
        std::erase_if(availableCarts_, [cart](const engine::Ref<Cart>& c) { return c.Is(cart); });
      });
}

void CartController::SetAllCartsClickable(bool clickable) {
  // Remembered for carts created later, which read it in SetNewCartNumber.
  cartsClickable_ = clickable;
  for (const auto& c : availableCarts_)
    if (c) c->SetClickableStatus(clickable);
}

void CartController::OnShopAppeared() {
  DropDeadCarts();
  const int n = static_cast<int>(availableCarts_.size());
  if (n == 0) return;
  // The curve is closed, so order along it needs a starting point; the cut supplies one for the
  // sort keys.
  const float cut = TrackMath::ParkingCutPoint(shopViewCartPosRange.x, shopViewCartPosRange.y);
  std::stable_sort(availableCarts_.begin(), availableCarts_.end(),
                   [cut](const engine::Ref<Cart>& a, const engine::Ref<Cart>& b) {
                     return TrackMath::ParkingKey(a->CurrentlyTravelledDistance(), cut) <
                            TrackMath::ParkingKey(b->CurrentlyTravelledDistance(), cut);
                   });
  // Keeps the children of the holder in the same order as the sorted list.
  for (int i = 0; i < n; ++i) availableCarts_[i]->transform()->SetSiblingIndex(i);
  const std::vector<float> slots =
      TrackMath::Slots(shopViewCartPosRange.x, shopViewCartPosRange.y, n);
  for (int i = 0; i < n; ++i) {
    // Emptying must come first: MakeCartEmpty clears any target, so in the other order the parking
    // move would be lost.
    availableCarts_[i]->MakeCartEmpty();
    availableCarts_[i]->MoveToPositionInSpline(slots[i], false);
  }
}

void CartController::OnShopClosed() {
  DropDeadCarts();
  for (auto& cart : availableCarts_) cart->ReachToNearestHubCunnectorPathPoint();
}
