#pragma once
// The level's carts: created and removed here, spread over a stretch of their track, parked
// there (emptied, in track order) while the shop is open and sent to the nearest hub joint
// when it closes.
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "toolkit/tools/singleton_mono.h"

class Cart;
class Track;

class CartController : public Tools::SingletonMono<CartController> {
 public:
  engine::Prefab cartTemplate;
  engine::Ref<engine::Transform> cartHolderT;
  // The stretch of curve parameter [x, y] where carts are placed and parked.
  engine::Vector2 shopViewCartPosRange{0.4f, 0.6f};

  // The live list (carts destroyed elsewhere read null until the next change).
  const std::vector<engine::Ref<Cart>>& GetAllCarts() const { return availableCarts_; }
  void AddCart(Track* track);
  void RemoveAllCarts() { SetNewCartNumber(0, nullptr); }
  void SetNewCartNumber(int newCnt, Track* newCartTrack);

  // Every cart's tap on or off; carts added later take the same state.
  void SetAllCartsClickable(bool clickable);
  bool cartsClickable() const { return cartsClickable_; }

  void OnShopAppeared();
  void OnShopClosed();

  void Awake() override;
  // Its destruction step leaves the single-instance lookup alone: a destroyed fleet counts as
  // none at the next lookup anyway.
  void OnDestroy() override;

 private:
  void DropDeadCarts();
  std::vector<engine::Ref<Cart>> availableCarts_;
  bool cartsClickable_ = false;
  engine::SubscriptionId appearedSub_ = 0, closedSub_ = 0;
};
