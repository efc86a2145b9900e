#pragma once
// Base of the controls that take taps: interactable (together with the canvas groups above),
// and a colour tint of a target graphic for the normal, pressed and disabled states.
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
  Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1);
  Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.5f);
  float colorMultiplier = 1;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Pressed, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable and allowed by every canvas group above; read at the moment of each tap.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  State currentState() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override { UpdateTransition(); }
  void OnDisable() override;
  // Canvas groups change without notice, so the tint follows them once a frame.
  void LateUpdate() override { UpdateTransition(); }

 protected:
  void UpdateTransition();
  bool pressed_ = false;

 private:
  bool interactable_ = true;
};

}  // namespace engine::ui
