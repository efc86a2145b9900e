/*
 * Runs a coroutine per load that holds the new scene back while the bar catches up, then lets it
 * in and waits for the load to report done.
 */
#include "core/scenes/scene_loader.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

void SceneLoader::LoadScene(int sceneInd, std::function<void()> onCompleteSceneLoad) {
  gameObject()->SetActive(true);
  engine::SubscriptionId callback = 0;
  // The id stays 0 without a callback, which the routine takes as nothing to remove.
  if (onCompleteSceneLoad) callback = OnSceneLoadComplete.Add(std::move(onCompleteSceneLoad));
  ShowProgress(0);
  StartCoroutine(LoadRoutine(sceneInd, callback));
}

void SceneLoader::ShowProgress(float value) {
  if (progressSlider) progressSlider->SetValue(value);
}

engine::Routine SceneLoader::LoadRoutine(int sceneInd, engine::SubscriptionId callback) {
  co_await engine::WaitForSeconds(kWaitBeforeLoad);
  auto load = engine::SceneManager::Current().LoadSceneAsync(sceneInd);
  load->allowSceneActivation = false;
  float shown = 0;
  while (true) {
    if (load->isDone()) {
      gameObject()->SetActive(false);
      OnSceneLoadComplete.Invoke();
      // The event is static and outlives this load, so a callback left in it would run again at
      // the end of the next one.
      if (callback) OnSceneLoadComplete.Remove(callback);
      co_return;
    }
    // The bar never jumps: it follows the load by at most the frame's time.
    shown = engine::Mathf::MoveTowards(shown, load->progress(), engine::Time::deltaTime());
    ShowProgress(shown);
    // From 0 the bar needs at least 0.9 s to get here, so with the opening wait a load takes about
    // 1.9 s or longer.
    if (shown >= kActivateFrom) {
      ShowProgress(1);
      load->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
}
