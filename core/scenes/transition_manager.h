#pragma once
// Every change of scene after start-up: a mask grows over the screen with a loading text, the
// scene loads behind it, and the mask shrinks away in the new scene. The manager lives on the
// run's kept root, so the routine it starts carries on after the load.
#include <functional>

#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

class TransitionManager : public engine::Component {
 public:
  static constexpr float maskScaleFactor = 30;
  static constexpr float kMaskTime = 0.5f;
  static constexpr float kTextTime = 0.2f;

  static TransitionManager* GetInstance() { return instance.get(); }
  // Raised when the new scene has loaded, before the uncovering.
  static inline engine::Event<> OnLevelTransitionComplete;

  engine::Ref<engine::ui::Text> loadingText;
  engine::Ref<engine::ui::RectTransform> maskImage;

  // Covers, loads `sceneNum` and uncovers. A request while a change runs (from the start of the
  // cover until the uncover ends) is ignored, so a double tap loads once.
  void ChangeLevel(SCENE_NUM sceneNum);
  bool IsChanging() const { return changing_; }
  // The covering and the uncovering; each runs `callback` (may be empty) when it ends.
  void FadeOut(std::function<void()> callback);
  void FadeIn(std::function<void()> callback);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadRoutine(int buildIndex);
  static inline engine::Ref<TransitionManager> instance;
  bool changing_ = false;
};
