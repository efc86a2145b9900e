#pragma once
// Turns each frame's touches (the mouse counts as one) into pointer events: down, up, click,
// drag begin, drag and drag end, sent to what the UI raycast finds under the pointer (canvases
// in sorting order, highest first). Taps on scene colliders seen through the main camera are
// sent to IMouseHandler components on their own, as the platform the game was written for does:
// UI overlays do not hold them back (an invisible blocker stops UI taps only), unless
// `uiBlocksColliderTaps` is set.
#include <map>
#include <span>

#include "engine/input/input_types.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_event_data.h"

namespace engine::ui {

class EventSystem : public WorldSystem {
 public:
  static EventSystem& Get() { return World::Current().GetSystem<EventSystem>(); }

  bool enabled = true;
  // Screen pixels a press must move before it becomes a drag.
  float pixelDragThreshold = 10;
  bool uiBlocksColliderTaps = false;

  // After input (which starts the frame) and the canvases' fitting to the screen.
  int order() const override { return 50; }
  void OnFrameStart() override;

  // Handles one frame of touches (what OnFrameStart does with the input layer's touches).
  void ProcessTouches(std::span<const Touch> touches);

  RaycastResult Raycast(Vector2 screenPoint) const;
  // True while the pointer (touch id) is over a UI graphic; any pointer when id is -1.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The live data of a pointer that is down, or null.
  const PointerEventData* pointer(int pointerId) const;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> colliderPress;
    bool over = false;
  };
  void Press(PointerState& p, const Touch& t);
  void Move(PointerState& p, const Touch& t);
  void Release(PointerState& p, const Touch& t, bool cancelled);
  GameObject* ColliderUnder(Vector2 screenPoint) const;

  std::map<int, PointerState> pointers_;
};

}  // namespace engine::ui
