/*
 * Plays the entrance and exit of a panel: Show activates it and fades its canvas group to 1, while
 * Hide fades the group to 0 and deactivates the panel when the fade completes. The holder scales
 * or slides alongside for the same duration. Both go through PrepareParts first, which finishes
 * earlier tweens and fixes the rest position that slides are measured from. Without a main panel
 * neither does anything.
 */
#include "toolkit/tools/ui_view.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace Tools {

using engine::Tween::Kill;
namespace UiTween = engine::ui::UiTween;

engine::ui::CanvasGroup* UIView::PrepareParts() {
  engine::GameObject* panel = mainPanelObj.get();
  if (!panel) return nullptr;
  auto* group = panel->GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = panel->AddComponent<engine::ui::CanvasGroup>();
  // With no holder set, the panel's own rectangle is animated instead.
  if (!holderRt) holderRt = dynamic_cast<engine::ui::RectTransform*>(panel->transform());
  engine::Tween::Complete(group);
  if (holderRt) {
    engine::Tween::Complete(holderRt.get());
    // Read once only: after a slide exit the holder stands 300 units aside, and reading it again
    // would make that its resting place.
    if (!restKnown_) {
      restPosition_ = holderRt->anchoredPosition();
      restKnown_ = true;
    }
  }
  return group;
}

void UIView::Show() {
  engine::ui::CanvasGroup* group = PrepareParts();
  if (!group) return;
  // Activated after PrepareParts, so an exit finished there cannot leave the panel switched off.
  mainPanelObj->SetActive(true);
  UiTween::Fade(group, 1, inAnimation.Duration).SetUpdate(true);
  engine::ui::RectTransform* holder = holderRt.get();
  if (!holder) return;
  // An exit of another kind may have left the holder shrunk or pushed aside: what this
  // entrance does not animate goes back to rest first.
  holder->SetLocalScale({1, 1, 1});
  holder->SetAnchoredPosition(restPosition_);
  const float d = inAnimation.Duration;
  const engine::Ease ease = inAnimation.Ease;
  switch (inAnimation.HolderAnimationType) {
    case HolderAnimationType::Scale:
      holder->SetLocalScale({1.1f, 1.1f, 1.1f});
      engine::Tween::Scale(holder, 1, d).SetEase(ease).SetUpdate(true);
      break;
    case HolderAnimationType::SlideLeft:
      // With a rest x of 40 the holder starts at -260 and slides right to 40.
      holder->SetAnchoredPosition({restPosition_.x - _slideAmount, restPosition_.y});
      UiTween::AnchorPosX(holder, restPosition_.x, d).SetEase(ease).SetUpdate(true);
      break;
    case HolderAnimationType::SlideRight:
      holder->SetAnchoredPosition({restPosition_.x + _slideAmount, restPosition_.y});
      UiTween::AnchorPosX(holder, restPosition_.x, d).SetEase(ease).SetUpdate(true);
      break;
    case HolderAnimationType::SliderTop:
      holder->SetAnchoredPosition({restPosition_.x, restPosition_.y + _slideAmount});
      UiTween::AnchorPosY(holder, restPosition_.y, d).SetEase(ease).SetUpdate(true);
      break;
  }
}

void UIView::Hide(bool animate) {
  if (!mainPanelObj || !mainPanelObj->activeSelf()) return;
  engine::ui::CanvasGroup* group = PrepareParts();
  if (!group) return;
  // PrepareParts has already finished the running tweens, so no older fade goes on changing the
  // alpha set here.
  if (!animate) {
    group->alpha = 0;
    mainPanelObj->SetActive(false);
    return;
  }
  // The callback holds its own reference to the panel rather than this view, which may be gone, or
  // have another panel, when the fade ends.
  engine::Ref<engine::GameObject> panel = mainPanelObj;
  const float d = outAnimation.Duration;
  UiTween::Fade(group, 0, d).SetUpdate(true).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
  engine::ui::RectTransform* holder = holderRt.get();
  if (!holder) return;
  const engine::Ease ease = outAnimation.Ease;
  switch (outAnimation.HolderAnimationType) {
    case HolderAnimationType::Scale:
      engine::Tween::Scale(holder, 0.85f, d).SetEase(ease).SetUpdate(true);
      break;
    case HolderAnimationType::SlideLeft:
      // The target is measured from rest, not from the current position, so repeated exits do not
      // push the holder further out.
      UiTween::AnchorPosX(holder, restPosition_.x - _slideAmount, d).SetEase(ease).SetUpdate(true);
      break;
    case HolderAnimationType::SlideRight:
      UiTween::AnchorPosX(holder, restPosition_.x + _slideAmount, d).SetEase(ease).SetUpdate(true);
      break;
    case HolderAnimationType::SliderTop:
      UiTween::AnchorPosY(holder, restPosition_.y + _slideAmount, d).SetEase(ease).SetUpdate(true);
      break;
  }
}

}  // namespace Tools
