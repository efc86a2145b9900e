#pragma once
// Base of everything the UI draws (images, texts). A graphic is drawn on the canvas above it,
// in hierarchy order, and is hit by taps inside its rectangle when it is a raycast target,
// unless a filter above it (canvas group, mask, hole) turns the tap down.
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class UiDrawContext;

class Graphic : public Component, public ILayoutElement {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // A multiplier on top of the colour, set by a control's colour transition or a toggle's
  // checkmark; not part of the authored colour.
  Color tintColor() const { return tint_; }
  void SetTintColor(Color c) { tint_ = c; }
  Color drawColor() const { return color_ * tint_; }

  bool raycastTarget = true;

  RectTransform* rectTransform() const { return GetRectTransform(this); }
  Canvas* canvas() const;

  // True when the point is inside the rectangle and every filter above agrees.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  virtual void Draw(UiDrawContext& ctx) const = 0;

  // Marks the layout that this graphic's preferred size feeds.
  void SetLayoutDirty();
  void OnEnable() override { SetLayoutDirty(); }
  void OnDisable() override { SetLayoutDirty(); }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

}  // namespace engine::ui
