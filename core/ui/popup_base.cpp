/*
 * Runs a popup's opening and closing as chains of tweens in which the end of one step starts the
 * next. The overlay stack is updated as soon as SetView is called, while the OnPopupEnabled and
 * OnPopupDisabled hooks wait for the end of the chain. A count of openings, captured by each
 * closing, tells its later steps whether the popup has been reopened meanwhile.
 */
#include "core/ui/popup_base.h"

#include "core/ui/ui_manager.h"
#include "core/ui/ui_tweens.h"
#include "engine/tween/tween.h"

using engine::Ease;
using engine::Ref;
using engine::Tween::Scale;

void PopupBase::OnUIEnabled() {
  if (UiManager* registry = UiManager::GetInstance()) registry->OnOverlayUiEnabled(this);
}

void PopupBase::OnUIDisabled() {
  if (UiManager* registry = UiManager::GetInstance()) registry->OnOverlayUiDisabled(this);
}

void PopupBase::SetGroup(bool on) {
  if (!canvasGroup) return;
  canvasGroup->alpha = on ? 1.0f : 0.0f;
  canvasGroup->interactable = on;
  canvasGroup->blocksRaycasts = on;
}

void PopupBase::SetView(bool flag, float darkBgTransitionTime, float bgScaleTime,
                        float darkBgOpacity) {
  // Tween callbacks can outlive the popup, so they capture this Ref and test it before use.
  Ref<PopupBase> self(this);
  if (flag) {
    ++openings_;
    wantsOpen_ = true;
    for (const engine::TweenHandle& step : closingTweens_) step.Kill();
    closingTweens_.clear();
    OnUIEnabled();
    SetGroup(false);
    if (bg) bg->SetLocalScale(engine::Vector3::zero());
    auto scaleIn = [self, bgScaleTime] {
      if (!self || !self->bg) return;
      Scale(self->bg.get(), 1, bgScaleTime)
          .SetEase(Ease::OutQuint)
          .SetUpdate(true)
          .OnComplete([self] {
            if (self) self->OnPopupEnabled();
          });
    };
    if (darkBg) {
      darkBg->SetAlpha(0);
      // The group is shown only after the dimming is at alpha 0 and the panel at scale 0, so
      // neither flashes at full strength. It also takes clicks from here on, before the animation
      // ends.
      SetGroup(true);
      ui_tweens::Fade(darkBg.get(), darkBgOpacity, darkBgTransitionTime)
          .SetUpdate(true)
          .OnComplete(scaleIn);
    } else {
      SetGroup(true);
      scaleIn();
    }
    return;
  }

  wantsOpen_ = false;
  OnUIDisabled();
  // Drops the handles of steps that have ended, so the list does not grow with every close.
  std::erase_if(closingTweens_, [](const engine::TweenHandle& step) { return !step.IsActive(); });
  // Reopened since this close was asked: the popup stays open, whatever step this close is at.
  auto superseded = [self, opening = openings_] { return !self || self->openings_ != opening; };
  // If the closing captured 1 and a reopening raised openings_ to 2, this returns before it can
  // hide the reopened popup.
  auto finish = [self, superseded] {
    if (superseded()) return;
    self->OnPopupDisabled();
    self->SetGroup(false);
  };
  auto afterScale = [self, darkBgTransitionTime, finish, superseded] {
    if (superseded()) return;
    if (self->darkBg) {
      self->closingTweens_.push_back(ui_tweens::Fade(self->darkBg.get(), 0, darkBgTransitionTime)
                                         .SetUpdate(true)
                                         .OnComplete(finish));
    } else {
      finish();
    }
  };
  if (bg) {
    closingTweens_.push_back(Scale(bg.get(), 0, bgScaleTime)
                                 .SetEase(Ease::OutQuint)
                                 .SetUpdate(true)
                                 .OnComplete(afterScale));
  } else {
    afterScale();
  }
}

void PopupBase::ButtonPressed(engine::Component* button) {
  if (!button) return;
  engine::Tween::PunchScale(button->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.5f);
}
