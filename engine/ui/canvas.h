#pragma once
// A surface the UI is drawn on. A root canvas sizes its own rectangle: to the screen (overlay,
// or in front of a camera) or as authored (world space). A nested canvas belongs to its root's
// drawing unless it overrides the sorting, which gives it its own place in the order.
#include <optional>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of a camera canvas (without one it acts as an overlay) and the event camera of
  // a world canvas (the main camera when unset).
  Ref<Camera> worldCamera;
  // Distance in front of the camera of a camera canvas, in world units.
  float planeDistance = 100;
  float referencePixelsPerUnit = 100;

  int sortingOrder() const;
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  // Canvas units to screen pixels (set by a CanvasScaler; 1 by default).
  float scaleFactor() const;
  void SetScaleFactor(float f);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The nearest canvas at or above this one that decides its own sorting (a root, or a nested
  // canvas that overrides sorting).
  Canvas* sortingCanvas() const;
  // The camera that sees this canvas's pixels: null for an overlay.
  Camera* eventCamera() const;

  // Fits a root screen canvas to the screen (called every frame and when asked; does nothing
  // when neither the screen, the camera nor the canvas changed since the last fit).
  void UpdateRootPlacement();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  int creationIndex() const { return creationIndex_; }

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  int creationIndex_ = 0;

  // Everything a root placement reads, and what it left on the rect transform.
  struct Placement {
    float width = 0, height = 0, scale = 0, planeDistance = 0;
    RenderMode mode = RenderMode::WorldSpace;
    const Camera* camera = nullptr;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    float cameraSize = 0, cameraAspect = 0;
    Rect cameraPixels;
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Vector3 localPosition, localScale;
    Quaternion localRotation;
    bool operator==(const Placement&) const = default;
  };
  Placement ReadPlacement(const RectTransform& rt, Camera* cam) const;
  std::optional<Placement> lastPlacement_;
};

// The canvas an object is drawn on (the nearest enabled one at or above it), or null.
Canvas* FindCanvas(const GameObject* go);

}  // namespace engine::ui
