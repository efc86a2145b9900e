#pragma once
// Teaches how to turn a cart round: tap the first cart, switch its direction popup to
// anticlockwise, close the popup. Starts 0.5 s after its dependency ends, with the shop open and
// a cart on the field; otherwise it waits for the next shop. A shop that closes while it points
// takes it back to waiting, with nothing left dimmed or locked.
#include <string>
#include <vector>

#include "engine/tween/sequence_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "tutorials/next_shop_wait.h"
#include "tutorials/tutorial.h"

class Cart;

class ChangeCartDirectionTutorial : public Tutorial {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kStepDelay = 0.5f;
  static constexpr float kEndDelay = 0.3f;
  enum class Step { Idle, Waiting, PointingCart, PointingToggle, PointingClose, Ending };

  // The level's cart-direction popup.
  engine::Ref<engine::ui::Toggle> clockDirectionTgl;
  engine::Ref<engine::ui::Toggle> antiClockDirectionTgl;
  engine::Ref<engine::ui::Button> directionPopupCloseBtn;
  // Captions for the cart, the toggle and the close button.
  std::vector<std::string> stepTexts;

  void InitTutorial() override;
  void OnDependentTutorialEnd(Tutorial* tutorial);
  void StartTutorial() override;
  void OnClickCart(Cart* cart);
  void OnClickAnticlockwiseBtn(bool isOn);
  void OnClickDirectionPopupClose();
  void EndTutorial() override;
  void StartHandAnimation();
  void StopHandAnimation();

  Step step() const { return step_; }
  Cart* cart() const { return _cart.get(); }
  void OnDestroy() override;

 private:
  bool CanStart() const;
  void TryStart();
  void WaitForNextShop();
  void OnShopClosed();
  void PointAtToggle();
  void PointAtClose();
  void HandUnder(engine::Transform* target);
  void Caption(size_t i) const;

  engine::Ref<engine::Transform> _handT;
  engine::Ref<engine::Transform> _handOriginalParent;
  engine::Ref<Cart> _cart;
  engine::SequenceHandle _handSq;
  Step step_ = Step::Idle;
  engine::SubscriptionId endSub_ = 0, cartSub_ = 0, closedSub_ = 0;
  NextShopWait nextShop_;
  engine::SubscriptionId toggleSub_ = 0, closeSub_ = 0;
};
