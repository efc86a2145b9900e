/*
 * Keeps one on/off value and redraws the switch from it. A click on the bound button runs Toggle,
 * which goes through SetToggleState, the one place that stores the value, draws it and, if asked,
 * tells the listeners. OnDestroy undoes the binding.
 */
#include "toolkit/tools/ui_toggle.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace Tools {

namespace UiTween = engine::ui::UiTween;

void UIToggle::BindButton() {
  // Awake and Start both come here; once a button is bound, later calls do nothing, so one click
  // cannot flip the switch twice.
  if (boundButton_ || !actionButton) return;
  boundButton_ = actionButton;
  clickSub_ = actionButton->onClick.AddListener([this] { Toggle(); }, lifeFlag());
}

void UIToggle::OnDestroy() {
  // Uses the remembered button, since the public actionButton may have been reassigned after
  // binding.
  if (boundButton_) boundButton_->onClick.RemoveListener(clickSub_);
  boundButton_.reset();
}

void UIToggle::Toggle() {
  SetToggleState(!isOn_, true);
}

void UIToggle::SetToggleState(bool state, bool notify) {
  // Stored before the listeners run, so one that reads IsOn sees the new state.
  isOn_ = state;
  if (transitionType == TransitionType::BarSlide) {
    engine::ui::Text* shown = state ? onText.get() : offText.get();
    engine::ui::Text* hidden = state ? offText.get() : onText.get();
    if (hidden) hidden->gameObject()->SetActive(false);
    if (shown) {
      shown->gameObject()->SetActive(true);
      shown->SetColor(state ? activeTextColor : inactiveTextColor);
    }
    if (nobRect)
      UiTween::AnchorPosX(nobRect.get(), state ? posMax : -posMax, 0.2f)
          .SetEase(engine::Ease::OutBack)
          .SetUpdate(true);
  } else if (bg) {
    bg->SetSprite(state ? activeSprite : inactiveSprite);
  }
  if (bg) UiTween::Color(bg.get(), state ? activeBgColor : inactiveBgColor, 0.2f).SetUpdate(true);
  if (notify) onClick.Invoke(isOn_);
}

engine::SubscriptionId UIToggle::SubscribeOnToggleEvent(std::function<void(bool)> listener) {
  return onClick.AddListener(std::move(listener));
}

void UIToggle::UnsubscribeOnToggleEvent(engine::SubscriptionId listener) {
  onClick.RemoveListener(listener);
}

}  // namespace Tools
