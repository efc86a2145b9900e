/*
 * Shows or hides a panel with two tweens side by side, one on the alpha of its canvas group and
 * one on the scale of an optional content transform. Objects are switched on before the tweens
 * start and off only when the fade completes, so both directions can be seen.
 */
#include "toolkit/tools/animation_manager.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace Tools {

void AnimationManager::FadePanelView(engine::GameObject* mainPanelObj,
                                     engine::Transform* contentBgT, bool show, float duration,
                                     std::function<void()> onComplete) {
  if (!mainPanelObj) return;
  auto* group = mainPanelObj->GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = mainPanelObj->AddComponent<engine::ui::CanvasGroup>();
  // Stops an earlier fade on this group first, so two opposite fades do not drive one alpha.
  engine::Tween::Kill(group);
  const float d = duration < 0 ? 0.3f : duration;
  if (show) {
    mainPanelObj->SetActive(true);
    if (contentBgT) contentBgT->gameObject()->SetActive(true);
  }
  group->alpha = show ? 0.0f : 1.0f;
  // Either object may be destroyed before the fade ends, so the callback holds Refs and tests
  // them.
  engine::Ref<engine::GameObject> panel(mainPanelObj);
  engine::Ref<engine::Transform> content(contentBgT);
  engine::ui::UiTween::Fade(group, show ? 1.0f : 0.0f, d)
      .SetEase(show ? engine::Ease::InSine : engine::Ease::OutSine)
      .OnComplete([show, panel, content, done = std::move(onComplete)] {
        if (!show) {
          if (panel) panel->SetActive(false);
          if (content) content->gameObject()->SetActive(false);
        }
        if (done) done();
      });
  if (contentBgT) {
    contentBgT->SetLocalScale(show ? engine::Vector3{0.8f, 0.8f, 0.8f} : engine::Vector3{1, 1, 1});
    engine::Tween::Scale(contentBgT, show ? 1.0f : 0.8f, d);
  }
}

void AnimationManager::FadeObjectView(engine::GameObject* mainPanelObj, bool show, float duration,
                                      std::function<void()> onComplete) {
  FadePanelView(mainPanelObj, nullptr, show, duration, std::move(onComplete));
}

}  // namespace Tools
