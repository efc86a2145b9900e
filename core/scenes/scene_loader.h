#pragma once
// The loading scene's loader: waits 1 s, then loads a scene behind a progress bar that rises
// at most 1 per second and lets the new scene in once the bar reaches 0.9.
#include <functional>

#include "engine/event/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/slider.h"

class SceneLoader : public engine::Component {
 public:
  static constexpr float kWaitBeforeLoad = 1.0f;
  static constexpr float kActivateFrom = 0.9f;

  // The completion callbacks of running loads.
  static inline engine::Event<> OnSceneLoadComplete;

  engine::Ref<engine::ui::Slider> progressSlider;

  // `onCompleteSceneLoad` (may be empty) runs when the load has finished.
  void LoadScene(int sceneInd, std::function<void()> onCompleteSceneLoad);

 private:
  engine::Routine LoadRoutine(int sceneInd, engine::SubscriptionId callback);
  void ShowProgress(float value);
};
