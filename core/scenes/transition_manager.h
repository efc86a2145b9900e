#pragma once
// Every change of scene after start-up: a mask grows over the screen with a loading text, the
// scene loads behind it, and the mask shrinks away in the new scene. The manager lives on the
// run's kept root, so the routine it starts carries on after the load.
//
// The cover and the uncover are the manager's own animation, not tweens of the world: the game
// may stop every tween it has (the forfeit does), and a change must still finish, or the mask
// stays over the screen and no later change is taken.
#include <functional>
#include <optional>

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

  // Covers, loads `sceneNum` and uncovers. Asked while a change runs (from the start of the
  // cover until the uncover ends): the scene the change is about to load is already on its way
  // (a double tap loads once); any other, or any scene once the load is done, follows as soon
  // as the uncover has ended (the last such request wins).
  void ChangeLevel(SCENE_NUM sceneNum);
  bool IsChanging() const { return changing_; }
  // The change that waits for the running one, if any.
  std::optional<SCENE_NUM> queuedChange() const { return queued_; }
  // The covering and the uncovering; each runs `callback` (may be empty) when it ends.
  void FadeOut(std::function<void()> callback);
  void FadeIn(std::function<void()> callback);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A scale from its value at the start to `to`, on real time with the default ease.
  struct ScaleMove {
    engine::Ref<engine::Transform> target;
    float from = 0, to = 0, duration = 0, elapsed = 0;
    std::function<void()> done;
  };
  static void Begin(std::optional<ScaleMove>& slot, engine::Transform* target, float to,
                    float duration, std::function<void()> done);
  static void Advance(std::optional<ScaleMove>& slot, float dt);
  engine::Routine LoadRoutine(int buildIndex);
  void EndChange();

  static inline engine::Ref<TransitionManager> instance;
  std::optional<ScaleMove> maskMove_, textMove_;
  bool changing_ = false;
  bool loaded_ = false;  // the running change has loaded its scene
  SCENE_NUM target_ = SCENE_NUM::MAIN_MENU;
  std::optional<SCENE_NUM> queued_;
};
