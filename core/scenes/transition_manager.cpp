/*
 * Runs a scene change as one chain: ChangeLevel covers the screen, the end of the cover starts the
 * load routine, and the end of the load raises the event and uncovers. changing_ is set at the
 * head of the chain and cleared by its last callback, so both fades must run their callbacks even
 * when there is no mask.
 */
#include "core/scenes/transition_manager.h"

#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace Tween = engine::Tween;

void TransitionManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void TransitionManager::OnDestroy() {
  // A duplicate that is being destroyed must not clear the first manager's entry.
  if (instance.get() == this) instance = nullptr;
}

void TransitionManager::ChangeLevel(SCENE_NUM sceneNum) {
  if (changing_) return;
  const int index = static_cast<int>(sceneNum);
  // Tested before changing_ is set and the cover starts, so a refused request leaves the screen as
  // it is and does not block the next one.
  if (!engine::SceneManager::Current().HasScene(index)) {
    engine::Log::Error("TransitionManager: no scene with build index " + std::to_string(index));
    return;
  }
  changing_ = true;
  FadeOut([this, index] { StartCoroutine(LoadRoutine(index)); });
}

engine::Routine TransitionManager::LoadRoutine(int buildIndex) {
  auto load = engine::SceneManager::Current().LoadSceneAsync(buildIndex);
  while (!load->isDone()) co_await engine::NextFrame();
  OnLevelTransitionComplete.Invoke();
  FadeIn([this] { changing_ = false; });
}

// The cover runs on real time: a change asked for while the game is paused (a restart from the
// shop) goes through at once instead of waiting for the game to run again.
void TransitionManager::FadeOut(std::function<void()> callback) {
  if (loadingText) {
    engine::Transform* t = loadingText->transform();
    t->gameObject()->SetActive(true);
    t->SetLocalScale({0, 0, 0});
    // Ends an earlier tween on the text, so that two do not drive one scale.
    Tween::Kill(t);
    Tween::Scale(t, 1.0f, kTextTime).SetUpdate(true);
  }
  if (!maskImage) {
    // With nothing to grow the callback runs at once; skipping it would leave changing_ set and
    // block later changes.
    if (callback) callback();
    return;
  }
  maskImage->gameObject()->SetActive(true);
  Tween::Kill(maskImage.get());
  Tween::Scale(maskImage.get(), maskScaleFactor, kMaskTime)
      .SetUpdate(true)
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

void TransitionManager::FadeIn(std::function<void()> callback) {
  if (loadingText) {
    engine::Ref<engine::ui::Text> text = loadingText;
    Tween::Kill(text->transform());
    Tween::Scale(text->transform(), 0.0f, kTextTime).SetUpdate(true).OnComplete([text] {
      // The text may be gone by the time the tween ends, so the lambda holds a Ref and tests it.
      if (text) text->gameObject()->SetActive(false);
    });
  }
  if (!maskImage) {
    if (callback) callback();
    return;
  }
  engine::Ref<engine::ui::RectTransform> mask = maskImage;
  Tween::Kill(mask.get());
  Tween::Scale(mask.get(), 0.0f, kMaskTime)
      .SetUpdate(true)
      .OnComplete([mask, callback = std::move(callback)] {
        if (callback) callback();
        if (mask) mask->gameObject()->SetActive(false);
      });
}
