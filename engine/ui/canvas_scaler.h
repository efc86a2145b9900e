#pragma once
// Sets the scale factor of a root canvas. With ScaleWithScreenSize the canvas fits a reference
// resolution: match 0 keeps the reference width, 1 keeps the reference height, and values in
// between blend the two on a log scale. So with the 1080x1920 reference and match 1 a canvas
// is always 1920 units high and 1920 x (screen width / screen height) wide.
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0..1
  float scaleFactor = 1;         // ConstantPixelSize

  // The factor for a screen of this size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Applies it to the canvas on this object (each frame, and at once when enabled).
  void Apply();
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  Ref<class Canvas> canvas_;  // found once; the factor is compared before anything else is read
};

}  // namespace engine::ui
