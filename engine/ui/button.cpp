/*
 * Sends pointer clicks and presses from code through one check before onClick fires.
 */
#include "engine/ui/button.h"

#include "engine/ui/pointer_event_data.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
