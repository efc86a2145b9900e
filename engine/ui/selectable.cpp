/*
 * Keeps the pressed and interactable flags of a control and tints its target graphic to match.
 * UpdateTransition works the state out afresh each time instead of storing it, so it can be called
 * at any moment and also picks up changes in the canvas groups.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

void Selectable::Awake() {
  // A graphic that was already assigned is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Otherwise the control would look pressed when made interactable again.
  if (!on) pressed_ = false;
  UpdateTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
  // Disabled wins over pressed, so a group that blocks input during a press shows at once.
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  pressed_ = true;
  UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTransition();
}

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateTransition();
}

void Selectable::UpdateTransition() {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  switch (currentState()) {
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
    case State::Normal:
      break;
  }
  g->SetTintColor(c * colors.colorMultiplier);
}

}  // namespace engine::ui
