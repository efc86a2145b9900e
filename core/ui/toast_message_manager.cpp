/*
 * Shows short notices in two styles, both driven by a real-time tween sequence kept in _sq. A new
 * notice kills the sequence of the one before, resets position and visibility, and starts again.
 * The first style hides its holder at the end; the second leaves its text active but transparent.
 */
#include "core/ui/toast_message_manager.h"

#include "core/ui/toast_message_manager_v2.h"
#include "core/ui/ui_tweens.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

using engine::Ref;

void ToastMessageManager::Awake() {
  if (instance && !instance.Is(this)) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void ToastMessageManager::ShowToastMessage(const std::string& message, float duration) {
  if (!holderRect) {
    engine::Log::Warning("ToastMessageManager has no holder; toast '" + message + "' not shown");
    return;
  }
  if (toastMessageText) toastMessageText->SetText(message);
  holderRect->gameObject()->SetActive(true);
  holderRect->SetAnchoredPosition3D({0, -450, 0});
  // Left running, the older notice's callback would hide the new one. With a 2 s notice replaced
  // after 1.5 s, that would come at 2.2 s, 0.7 s into the replacement.
  _sq.Kill();
  Ref<engine::ui::RectTransform> holder = holderRect;
  _sq = engine::Tween::Sequence();
  _sq.Append(ui_tweens::AnchorPosY(holderRect.get(), 0, 0.2f))
      .AppendInterval(duration)
      .AppendCallback([holder] {
        if (holder) holder->gameObject()->SetActive(false);
      })
      .SetUpdate(true);
}

void ToastMessageManagerV2::Awake() {
  if (toastMessageText) toastMessageText->gameObject()->SetActive(false);
}

void ToastMessageManagerV2::ShowToastMessage(const std::string& message) {
  if (!toastMessageText) return;
  _sq.Kill();
  engine::ui::Text* text = toastMessageText.get();
  engine::ui::RectTransform* rect = text->rectTransform();
  text->SetText(message);
  text->gameObject()->SetActive(true);
  text->SetAlpha(1);
  if (rect) rect->SetAnchoredPosition(_startPos);
  _sq = engine::Tween::Sequence();
  if (rect) _sq.Append(ui_tweens::AnchorPosY(rect, 300, 0.8f).SetEase(engine::Ease::OutQuad));
  // Join runs the fade alongside the rise. Halfway, at 0.4 s, the text is already at y 275 but
  // still about 0.97 opaque, so it fades mostly near the end.
  _sq.Join(ui_tweens::Fade(text, 0, 0.8f).SetEase(engine::Ease::InQuint)).SetUpdate(true);
}
