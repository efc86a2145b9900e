#include "battle/level/item_remove_confirmation.h"

#include "engine/tween/tween.h"

using engine::Ease;
namespace Tween = engine::Tween;

void ItemRemoveConfirmation::Show(const std::string& titleStr, const std::string& yesStr,
                                  const std::string& noStr, std::function<void(bool)> onClickBtn) {
  onClickBtn_ = std::move(onClickBtn);
  titleTxt = titleStr;
  yesTxt = yesStr;
  noTxt = noStr;
  shown = true;
  gameObject()->SetActive(true);
  if (titleT) Tween::Scale(titleT.get(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
  if (yesBtnT)
    Tween::Scale(yesBtnT.get(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f).SetUpdate(true);
  engine::Ref<ItemRemoveConfirmation> self(this);
  if (noBtnT) {
    Tween::Scale(noBtnT.get(), 1.0f, 0.3f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.2f)
        .SetUpdate(true)
        .OnComplete([self] {
          if (self) self->buttonsInteractable = true;
        });
  } else {
    buttonsInteractable = true;
  }
}

void ItemRemoveConfirmation::Hide(bool animate) {
  shown = false;
  const float d = animate ? 0.3f : 0.0f;
  for (auto& t : {yesBtnT, noBtnT}) {
    if (!t) continue;
    Tween::Kill(t.get());
    if (d > 0)
      Tween::Scale(t.get(), 0.0f, d).SetEase(Ease::InBack).SetUpdate(true);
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
  if (!buttonsInteractable) return;
  buttonsInteractable = false;
  Hide(true);
  auto cb = onClickBtn_;
  if (cb) cb(yes);
}
