#pragma once
// A control that runs its click listeners when tapped while active and interactable. The
// check is made at each click, so a handler that switches the button off stops a second tap
// of the same frame.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // What a tap does, for code that presses the button itself.
  void Press();
};

}  // namespace engine::ui
