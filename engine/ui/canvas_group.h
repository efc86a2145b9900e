#pragma once
// Alpha, interactability and raycast blocking for a whole subtree. Groups multiply down the
// tree (alpha) or combine with "and" (interactable, blocks raycasts) until a group that ignores
// its parents.
#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"

namespace engine::ui {

class CanvasGroup : public Component, public ICanvasRaycastFilter {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts; }

  // What the groups at and above `go` give it.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace engine::ui
