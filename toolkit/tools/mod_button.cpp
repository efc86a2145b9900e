/*
 * Plays the registered click sound before handing the click to the base button.
 */
#include "toolkit/tools/mod_button.h"

namespace Tools {

void ModButton::OnPointerClick(engine::ui::PointerEventData& e) {
  if (IsActive() && IsInteractable() && playSound && clickSound()) clickSound()();
  Button::OnPointerClick(e);
}

}  // namespace Tools
