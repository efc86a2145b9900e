#pragma once
// Two fades for panels on game time: the panel's canvas group fades in or out, optionally with
// its content growing from 0.8 or shrinking to 0.8. A hidden panel ends inactive.
#include <functional>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Tools {

class AnimationManager {
 public:
  // `duration` below 0 means 0.3 s.
  static void FadePanelView(engine::GameObject* mainPanelObj, engine::Transform* contentBgT,
                            bool show, float duration = -1,
                            std::function<void()> onComplete = nullptr);
  static void FadeObjectView(engine::GameObject* mainPanelObj, bool show, float duration = -1,
                             std::function<void()> onComplete = nullptr);
};

}  // namespace Tools
