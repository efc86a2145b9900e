/*
 * Animates the speech panel and the completion banner, moving their shared canvas between its
 * sorting orders. Showing and hiding are tween sequences, the banner is a coroutine. The button is
 * the gate between them: it opens at the end of the show sequence and closes as soon as hiding
 * begins. Callbacks that run later hold a Ref to the panel and do nothing once it is gone.
 */
#include "tutorials/tutorial_message.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

using engine::Vector2;
using engine::Vector3;
namespace Tween = engine::Tween;
namespace UiTween = engine::ui::UiTween;

namespace {
Vector2 Flat(Vector3 v) {
  return {v.x, v.y};
}
}  // namespace

void TutorialMessage::Awake() {
  instance = this;
}

void TutorialMessage::Start() {
  if (elderCharacter) elderCharacter->SetAnchoredPosition(Flat(elderstartPosition));
  if (button) button->SetInteractable(false);
}

// Another panel may have taken the handle over in its Awake, so it is cleared only while it still
// points here.
void TutorialMessage::OnDestroy() {
  // No handle to a panel that is gone.
  if (instance.Is(this)) instance.reset();
}

// With a base of 100 the panel sits at 103 when shown, 100 for the banner and 99 when hidden.
void TutorialMessage::SetOrder(int order) {
  if (tutorialCanvas) tutorialCanvas->SetSortingOrder(sortingBase + order);
}

void TutorialMessage::SetText(const std::string& text, float size) {
  if (!messageBubbleText) return;
  messageBubbleText->SetText(text);
  messageBubbleText->SetFontSize(size);
}

// The steps run one after another and missing parts are left out. With the default times that is
// 0.2 for the fade, 1 for the slide, 1 for the bubble and 2 of pause, so taps are accepted after
// 4.2 seconds.
void TutorialMessage::ShowTutorialMessage(const std::string& message, float fontsize,
                                          std::function<void()> OnStart,
                                          std::function<void()> OnComplete) {
  SetOrder(kShownOrder);
  SetText(message, fontsize);
  engine::SequenceHandle show = Tween::Sequence();
  if (darkBg) {
    darkBg->gameObject()->SetActive(true);
    darkBg->SetAlpha(0);
    show.Append(UiTween::Fade(darkBg.get(), kBackgroundAlpha, kFadeTime));
  }
  if (elderCharacter) {
    show.Append(UiTween::AnchorPos(elderCharacter.get(), Flat(elderendPosition), duration)
                    .From(Flat(elderstartPosition))
                    .SetEase(elderShowEase)
                    .OnStart([OnStart] {
                      if (OnStart) OnStart();
                    }));
  } else if (OnStart) {
    // Without a character there is no slide to hang the callback on, so it becomes a step of its
    // own at the same point.
    show.AppendCallback(OnStart);
  }
  if (messageBubble)
    show.Append(Tween::Scale(messageBubble.get(), Vector3(1, 1, 1), duration)
                    .From(initialScale)
                    .SetEase(messageBubbleShowEase));
  show.AppendInterval(delay);
  engine::Ref<TutorialMessage> self(this);
  show.AppendCallback([self, OnComplete] {
    if (!self) return;
    if (self->tapToContinueText) {
      // The blink loops without end, so an earlier one is stopped first; otherwise two tweens
      // would drive the same alpha.
      self->tapTween.Kill();
      self->tapToContinueText->SetAlpha(0);
      self->tapTween = UiTween::Fade(self->tapToContinueText.get(), 1, kBlinkTime)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetUpdate(true);
    }
    if (self->button) self->button->SetInteractable(true);
    if (OnComplete) OnComplete();
  });
  show.SetTarget(this).SetUpdate(true);
}

void TutorialMessage::HideTutorialMessage(std::function<void()> OnComplete) {
  if (button) button->SetInteractable(false);
  engine::Ref<TutorialMessage> self(this);
  // The callback comes last, after the order is set to hidden. It may therefore show the next
  // message at once without having its order overwritten.
  auto finish = [self, OnComplete] {
    if (!self) return;
    self->tapTween.Kill();
    if (self->tapToContinueText) self->tapToContinueText->SetAlpha(0);
    if (self->darkBg) self->darkBg->gameObject()->SetActive(false);
    self->SetOrder(kHiddenOrder);
    if (OnComplete) OnComplete();
  };
  engine::SequenceHandle hide = Tween::Sequence();
  if (messageBubble)
    hide.Append(Tween::Scale(messageBubble.get(), initialScale, duration)
                    .From(Vector3(1, 1, 1))
                    .SetEase(messageBubbleHideEase));
  // The background fades as the slide begins; the panel is done when that fade is.
  auto fadeOut = [self, finish] {
    if (!self || !self->darkBg) {
      finish();
      return;
    }
    UiTween::Fade(self->darkBg.get(), 0, kFadeTime).SetUpdate(true).OnComplete(finish);
  };
  if (elderCharacter)
    hide.Append(UiTween::AnchorPos(elderCharacter.get(), Flat(elderstartPosition), duration)
                    .From(Flat(elderendPosition))
                    .SetEase(elderHideEase)
                    .OnStart(fadeOut));
  else
    hide.AppendCallback(fadeOut);
  hide.SetTarget(this).SetUpdate(true);
}

void TutorialMessage::ShowTutorialCompleted(std::function<void()> onComplete) {
  StartCoroutine(TutorialComplete(std::move(onComplete)));
}

// The callback runs when the banner has opened, after 0.5 seconds, and not when it has gone: the
// hold of 1 second and the shrinking of 0.5 come after it.
engine::Routine TutorialMessage::TutorialComplete(std::function<void()> onComplete) {
  SetOrder(kBannerOrder);
  engine::Ref<engine::ui::RectTransform> banner = tutorialCompleteRect;
  if (banner) Tween::Scale(banner.get(), 1.0f, kBannerTime).SetEase(engine::Ease::OutQuint);
  co_await engine::WaitForSeconds(kBannerTime);
  if (onComplete) onComplete();
  co_await engine::WaitForSeconds(kBannerHold);
  if (banner) {
    engine::TweenHandle shrink =
        Tween::Scale(banner.get(), 0.01f, kBannerTime).SetEase(engine::Ease::InQuint);
    co_await shrink.AwaitCompletion();
    // The banner may have been destroyed during the wait, so the Ref is tested again.
    if (banner) banner->gameObject()->SetActive(false);
  }
  SetOrder(kHiddenOrder);
}
