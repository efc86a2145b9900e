#pragma once
// What a pointer handler is told: where the pointer is and was pressed, what it pressed and
// drags, and the raycast under it.
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  // since the last frame
  Vector2 pressPosition;
  Ref<Camera> pressEventCamera;     // the camera of the canvas that was pressed (null: overlay)
  Ref<GameObject> pointerPress;     // the object that took the press (handler of down or click)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the object that takes drag events
  Ref<GameObject> pointerEnter;     // the object under the pointer
  RaycastResult pointerPressRaycast;
  RaycastResult pointerCurrentRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;
  bool used = false;
  void Use() { used = true; }
  // The camera to convert this pointer's positions with, for the canvas it is over.
  Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.get(); }
};

}  // namespace engine::ui
