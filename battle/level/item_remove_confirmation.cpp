/*
 * Asks a yes or no question and passes the answer to the callback given to Show. Show fills the
 * texts, pops the parts in and unlocks the buttons only when they have grown; Answer locks them
 * again, starts the hide and then calls back. The buttons' interactable state is what guards
 * against a second answer.
 */
#include "battle/level/item_remove_confirmation.h"

#include "engine/tween/tween.h"

using engine::Ease;
namespace Tween = engine::Tween;

void ItemRemoveConfirmation::Awake() {
  if (yesBtn) yesBtn->onClick.AddPersistentListener(this, &ItemRemoveConfirmation::OnClickYesBtn);
  if (noBtn) noBtn->onClick.AddPersistentListener(this, &ItemRemoveConfirmation::OnClickNoBtn);
  // Locked from the start; the end of Show's pop-in unlocks them.
  SetButtonsInteractable(false);
}

bool ItemRemoveConfirmation::buttonsInteractable() const {
  return yesBtn && noBtn && yesBtn->interactable() && noBtn->interactable();
}

void ItemRemoveConfirmation::SetButtonsInteractable(bool on) {
  if (yesBtn) yesBtn->SetInteractable(on);
  if (noBtn) noBtn->SetInteractable(on);
}

void ItemRemoveConfirmation::Show(const std::string& titleStr, const std::string& yesStr,
                                  const std::string& noStr, std::function<void(bool)> onClickBtn) {
  onClickBtn_ = std::move(onClickBtn);
  if (titleTxt) titleTxt->SetText(titleStr);
  if (yesTxt) yesTxt->SetText(yesStr);
  if (noTxt) noTxt->SetText(noStr);
  gameObject()->SetActive(true);
  // A hide still running (the question asked again within it) must not shrink the new one.
  if (titleT) Tween::Kill(titleT.get());
  for (engine::ui::Button* b : {yesBtn.get(), noBtn.get()})
    if (b) Tween::Kill(b->transform());
  if (titleT) Tween::Scale(titleT.get(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
  if (yesBtn)
    Tween::Scale(yesBtn->transform(), 1.0f, 0.3f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.2f)
        .SetUpdate(true);
  engine::Ref<ItemRemoveConfirmation> self(this);
  // Both buttons finish at 0.5 seconds (0.2 delay plus 0.3), after the title at 0.3, so the end of
  // this tween marks the whole question as shown.
  if (noBtn) {
    Tween::Scale(noBtn->transform(), 1.0f, 0.3f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.2f)
        .SetUpdate(true)
        .OnComplete([self] {
          if (self) self->SetButtonsInteractable(true);
        });
  } else {
    SetButtonsInteractable(true);
  }
}

void ItemRemoveConfirmation::Hide(bool animate) {
  // Animated, the buttons shrink first and the title follows 0.2 seconds later, done at 0.5.
  // Otherwise the scales drop to 0 at once. The object itself stays active.
  const float d = animate ? 0.3f : 0.0f;
  for (engine::ui::Button* b : {yesBtn.get(), noBtn.get()}) {
    if (!b) continue;
    engine::Transform* t = b->transform();
    Tween::Kill(t);
    if (d > 0)
      Tween::Scale(t, 0.0f, d).SetEase(Ease::InBack).SetUpdate(true);
    else
      t->SetLocalScale({0, 0, 0});
  }
  if (titleT) {
    Tween::Kill(titleT.get());
    if (d > 0)
      Tween::Scale(titleT.get(), 0.0f, d).SetEase(Ease::InBack).SetDelay(0.2f).SetUpdate(true);
    else
      titleT->SetLocalScale({0, 0, 0});
  }
}

void ItemRemoveConfirmation::Answer(bool yes) {
  if (!buttonsInteractable()) return;
  SetButtonsInteractable(false);
  // Runs before the callback, so a callback that calls Show again cancels this hide and is not
  // hidden by it.
  Hide(true);
  // Calls a copy, since a callback that calls Show replaces onClickBtn_ while it is still running.
  auto cb = onClickBtn_;
  if (cb) cb(yes);
}
