#pragma once
// A two-state switch drawn by a sliding knob with on and off labels, or by swapped background
// sprites. Its button flips it; SetToggleState draws a state with or without telling the
// listeners. The knob and the colour move on real time, so the switch works while paused.
#include <functional>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace Tools {

class UIToggle : public engine::Component {
 public:
  enum class TransitionType { SpriteSwap = 0, BarSlide = 1 };

  bool IsOn() const { return isOn_; }

  engine::Ref<engine::ui::Button> actionButton;
  TransitionType transitionType = TransitionType::SpriteSwap;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::RectTransform> nobRect;
  engine::Ref<engine::ui::Text> onText;
  engine::Ref<engine::ui::Text> offText;
  engine::Color activeTextColor{1, 1, 1, 1};
  engine::Color inactiveTextColor{1, 0, 0, 1};
  float posMax = 50;
  std::shared_ptr<const engine::Sprite> activeSprite;
  std::shared_ptr<const engine::Sprite> inactiveSprite;
  engine::Color activeBgColor{1, 1, 1, 1};
  engine::Color inactiveBgColor{0.5f, 0.5f, 0.5f, 1};
  engine::ui::UiEvent<bool> onClick;

  void SetToggleState(bool state, bool notify);
  void Toggle();
  engine::SubscriptionId SubscribeOnToggleEvent(std::function<void(bool)> listener);
  void UnsubscribeOnToggleEvent(engine::SubscriptionId listener);

  void Awake() override { BindButton(); }
  // A builder that sets the button after adding the component is bound here.
  void Start() override { BindButton(); }
  void OnDestroy() override;

 private:
  void BindButton();

  bool isOn_ = false;
  engine::SubscriptionId clickSub_ = 0;
  engine::Ref<engine::ui::Button> boundButton_;
};

}  // namespace Tools
