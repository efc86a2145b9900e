#pragma once
// Points at the shop's Fight button and ends when it is tapped. Starts 0.5 s after its
// dependency ends, with the shop open and the button on screen at full size; otherwise it waits
// for the next shop. A shop that closes while it points takes it back to waiting.
#include <string>

#include "engine/tween/sequence_handle.h"
#include "engine/ui/button.h"
#include "tutorials/next_shop_wait.h"
#include "tutorials/tutorial.h"

class ShopCloseToFightTutorial : public Tutorial {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kEndDelay = 0.3f;
  enum class Step { Idle, Waiting, Pointing, Ending };

  engine::Ref<engine::ui::Button> fightBtn;
  std::string caption;

  void InitTutorial() override;
  void OnDependentTutorialEnd(Tutorial* tutorial);
  void StartTutorial() override;
  void OnClickFight();
  void EndTutorial() override;
  void StartHandAnimation();
  void StopHandAnimation();

  Step step() const { return step_; }
  void OnDestroy() override;

 private:
  bool CanStart() const;
  void TryStart();
  void WaitForNextShop();
  void OnShopClosed();
  void Release();

  engine::Ref<engine::Transform> _handT;
  engine::SequenceHandle _sq;
  Step step_ = Step::Idle;
  engine::SubscriptionId endSub_ = 0, clickSub_ = 0, closedSub_ = 0;
  NextShopWait nextShop_;
};
