/*
 * Guides the player by covering the screen with a blocker image, lifting chosen objects above it,
 * pointing with a bobbing arrow and waiting for a tap. EnableBlockerScreen records where each
 * lifted object came from, and DisableBlocker uses those records to put them back, so the two
 * calls belong in pairs. The tap button is looked up on the active blocker, so the blocker has to
 * be enabled before ActivateBlockScreenButton.
 */
#include "core/ui/screen_point_indicator.h"

#include <algorithm>

#include "core/ui/ui_manager.h"
#include "core/ui/ui_tweens.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform_utility.h"

using engine::Ease;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Image;
using engine::ui::RectTransformUtility;
namespace Tween = engine::Tween;

void ScreenPointIndicator::Start() {
  EnsureSetUp();
}

// Called from Start and from the methods that convert screen points, so those also work before
// Start has run. The lookup happens once: the UI manager and its controller must exist by the
// first call, or the camera stays null.
void ScreenPointIndicator::EnsureSetUp() {
  if (setUp_) return;
  setUp_ = true;
  _ownRt = engine::ui::GetRectTransform(this);
  UiManager* registry = UiManager::GetInstance();
  UiController* root = registry ? registry->GetUiController() : nullptr;
  _renderCam = root ? root->GetUICamera() : nullptr;
}

// A blocker that is fading out stays active for 0.2 s with its flag already off. Trying the flags
// first therefore returns the hole image when it has just come up while the plain one is still
// fading. The last resort is the hole image even if inactive, or null.
Image* ScreenPointIndicator::ActiveBlocker() const {
  auto shown = [](const Ref<Image>& blocker) {
    return blocker && blocker->gameObject()->activeSelf();
  };
  if (plainUp_ && shown(blockerImg)) return blockerImg.get();
  if (holeUp_ && shown(blockerWithHoleImg)) return blockerWithHoleImg.get();
  if (shown(blockerImg)) return blockerImg.get();
  return blockerWithHoleImg.get();
}

engine::ui::Button* ScreenPointIndicator::ActiveBlockerButton() const {
  Image* blocker = ActiveBlocker();
  return blocker ? blocker->GetComponent<engine::ui::Button>() : nullptr;
}

void ScreenPointIndicator::EnableBlockerScreen(
    bool withHole, Vector2 screenPos, const std::vector<engine::Transform*>& objectsToFloat,
    float fadeAlpha) {
  EnsureSetUp();
  Image* target = withHole ? blockerWithHoleImg.get() : blockerImg.get();
  if (!target) {
    engine::Log::Warning("ScreenPointIndicator is missing its blocker image");
  } else {
    if (withHole && _ownRt) {
      Vector2 local;
      if (RectTransformUtility::ScreenPointToLocalPointInRectangle(_ownRt.get(), screenPos,
                                                                   _renderCam.get(), local)) {
        target->transform()->SetLocalPosition({local.x, local.y, 0});
      }
    }
    // Stops a fade-out left from an earlier DisableBlocker, whose completion would switch the
    // image off again.
    Tween::Kill(target);
    (withHole ? holeUp_ : plainUp_) = true;
    target->gameObject()->SetActive(true);
    target->SetAlpha(0);
    ui_tweens::Fade(target, fadeAlpha, 0.2f).SetUpdate(true);
  }

  // Every place is taken before anything moves, so siblings lifted together keep their own
  // indexes rather than ones shifted by each other's removal.
  _objectsToFloatOnBlockerScreen.clear();
  for (engine::Transform* object : objectsToFloat) {
    if (!object || !object->alive()) continue;
    Lifted lifted;
    lifted.object = object;
    lifted.oldParent = object->parent();
    // A null oldParent alone could mean a root object or a destroyed parent. This flag lets
    // DisableBlocker return the first to the root and leave the second where it is.
    lifted.hadParent = object->parent() != nullptr;
    lifted.siblingIndex = object->GetSiblingIndex();
    _objectsToFloatOnBlockerScreen.push_back(lifted);
  }
  if (!floatingObjHolderRt) return;
  for (const Lifted& lifted : _objectsToFloatOnBlockerScreen) {
    lifted.object->SetParent(floatingObjHolderRt.get(), true);
  }
}

void ScreenPointIndicator::DisableBlocker() {
  if (Image* blocker = ActiveBlocker()) {
    (blocker == blockerImg.get() ? plainUp_ : holeUp_) = false;
    // Ends a fade-in still under way, so it does not work against the fade-out started below.
    Tween::Complete(blocker);
    Ref<Image> hide(blocker);
    ui_tweens::Fade(blocker, 0, 0.2f).SetUpdate(true).OnComplete([hide] {
      if (hide) hide->gameObject()->SetActive(false);
    });
  }
  // Lowest index first, so each insertion lands where it was before the lift.
  std::vector<const Lifted*> order;
  for (const Lifted& lifted : _objectsToFloatOnBlockerScreen) order.push_back(&lifted);
  // With B and D lifted from A B C D E, their indexes are 1 and 3 and A C E remain. B at 1 gives A
  // B C E, then D at 3 restores the row; D first would end as A B C E D.
  std::stable_sort(order.begin(), order.end(), [](const Lifted* a, const Lifted* b) {
    return a->siblingIndex < b->siblingIndex;
  });
  for (const Lifted* lifted : order) {
    if (!lifted->object) continue;  // destroyed while lifted
    if (lifted->hadParent && !lifted->oldParent) {
      engine::Log::Warning("The old parent of '" + lifted->object->gameObject()->name() +
                           "' is gone; it stays above the blocker");
      continue;
    }
    // A lifted sibling destroyed meanwhile no longer takes up a place below this one.
    int gone = 0;
    // If B was destroyed in that example, D goes to 3 - 1 = 2, giving A C D E. Only siblings from
    // the same old parent count.
    for (const Lifted* other : order) {
      if (!other->object && other->siblingIndex < lifted->siblingIndex &&
          other->oldParent.flag() == lifted->oldParent.flag()) {
        ++gone;
      }
    }
    lifted->object->SetParent(lifted->oldParent.get(), true);
    lifted->object->SetSiblingIndex(lifted->siblingIndex - gone);
  }
}

// Goes through the holder's plane: screen point to the holder's local point, then to world, with z
// dropped. Without a holder the result is the zero vector.
Vector2 ScreenPointIndicator::ScreenToWorldPosition(Vector2 screenPos) {
  EnsureSetUp();
  if (!floatingObjHolderRt) return {};
  Vector2 local;
  RectTransformUtility::ScreenPointToLocalPointInRectangle(floatingObjHolderRt.get(), screenPos,
                                                           _renderCam.get(), local);
  Vector3 world = floatingObjHolderRt->TransformPoint({local.x, local.y, 0});
  return {world.x, world.y};
}

void ScreenPointIndicator::OnClickBlockScreen() {
  if (_onClickBlockScreen) _onClickBlockScreen();
}

// ---- arrow --------------------------------------------------------------------------------

void ScreenPointIndicator::ShowAnimatedArrow(Vector3 worldPos, bool fromUp) {
  if (!pointIndicatorArrowRt) return;
  engine::ui::RectTransform* arrow = pointIndicatorArrowRt.get();
  // The bobbing loops without end, so it must be killed before a new one starts. The second kill
  // stops a shrink from HideAnimatedArrow, whose completion would hide the arrow again.
  _arrowSeq.Kill();
  Tween::Kill(arrow);
  arrow->gameObject()->SetActive(true);
  // The holder takes the world position because the arrow's own anchored y is what the bobbing
  // moves.
  if (engine::Transform* holder = arrow->parent()) holder->SetPosition(worldPos);
  arrow->SetLocalRotation(fromUp ? engine::Quaternion::Euler({0, 0, 180})
                                 : engine::Quaternion::identity());
  Tween::Scale(arrow, 1, 0.2f).SetEase(Ease::OutBack).SetUpdate(true);
  // One pass takes 0.2 s of stretching plus 0.3 s of travel; Yoyo plays it backwards next, so a
  // full cycle lasts 1 s.
  _arrowSeq = Tween::Sequence();
  _arrowSeq.Append(Tween::ScaleY(arrow, 1, 0.2f).From(0.7f).SetEase(Ease::InSine))
      .Append(ui_tweens::AnchorPosY(arrow, fromUp ? 50.0f : -50.0f, 0.3f)
                  .From(0.0f)
                  .SetEase(Ease::OutSine))
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true);
}

void ScreenPointIndicator::HideAnimatedArrow(bool animate) {
  _arrowSeq.Kill();
  if (!pointIndicatorArrowRt) return;
  engine::ui::RectTransform* arrow = pointIndicatorArrowRt.get();
  if (!animate) {
    arrow->gameObject()->SetActive(false);
    return;
  }
  Ref<engine::ui::RectTransform> hide(arrow);
  Tween::Scale(arrow, 0, 0.2f).SetUpdate(true).OnComplete([hide] {
    if (hide) hide->gameObject()->SetActive(false);
  });
}

// ---- tap to continue ----------------------------------------------------------------------

void ScreenPointIndicator::ActivateBlockScreenButton(const std::string& descriptionStr,
                                                     std::function<void()> onClickBlocker) {
  _onClickBlockScreen = std::move(onClickBlocker);
  Ref<engine::ui::Button> button(ActiveBlockerButton());
  bool describe = !descriptionStr.empty();
  if (descriptionTxt) descriptionTxt->gameObject()->SetActive(describe);
  if (!describe || !descriptionTxt) {
    if (button) button->SetInteractable(true);
    return;
  }
  // With a description, the button starts to accept taps only when this fade has finished; without
  // one it does so at once.
  descriptionTxt->SetAlpha(0);
  ui_tweens::Fade(descriptionTxt.get(), 1, 0.2f).OnComplete([button] {
    if (button) button->SetInteractable(true);
  });
}

// The handler stays stored; taps end because the button stops being interactable, after the 0.2 s
// fade if the description is showing. Call this while the blocker is still up, since the button is
// found through it.
void ScreenPointIndicator::DisableBlockScreenButton() {
  Ref<engine::ui::Button> button(ActiveBlockerButton());
  if (!descriptionTxt || !descriptionTxt->gameObject()->activeSelf()) {
    if (button) button->SetInteractable(false);
    return;
  }
  Ref<engine::ui::Text> text = descriptionTxt;
  ui_tweens::Fade(descriptionTxt.get(), 0, 0.2f).OnComplete([button, text] {
    if (text) text->gameObject()->SetActive(false);
    if (button) button->SetInteractable(false);
  });
}
