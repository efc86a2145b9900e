#pragma once
// The question Fight asks when the field still lacks a cart, a bought outpost or a troop: its
// yes button runs the given action (the shop closes anyway), its close button leaves the shop
// open.
#include <functional>
#include <string>

#include "core/ui/popup_base.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

class MissingItemWarningPopup : public PopupBase {
 public:
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Button> yesButton;
  engine::Ref<engine::ui::Text> missingItemText;

  void ShowWarning(const std::string& missingItemStr, std::function<void()> onClickYes);
  void ClosePopup();
};

// Builds the popup under a screen canvas; it starts closed.
MissingItemWarningPopup* BuildMissingItemWarningPopup(engine::Transform* canvas);
