#pragma once
// A battle tutorial that cannot start now waits for the next shop: `then` runs once when it
// appears. Asking again while waiting changes nothing; Cancel (or the owner's end) drops it.
#include <functional>

#include "battle/shop/in_game_shop.h"

class NextShopWait {
 public:
  void Start(std::function<void()> then, const engine::LifeFlagPtr& owner) {
    if (sub_) return;
    sub_ = InGameShop::OnShopAppeared.Add(
        [this, then = std::move(then)] {
          Cancel();
          then();
        },
        owner);
  }
  void Cancel() {
    InGameShop::OnShopAppeared.Remove(sub_);
    sub_ = 0;
  }

 private:
  engine::SubscriptionId sub_ = 0;
};
