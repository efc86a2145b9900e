#pragma once
// The main-menu scene's interface root. Play opens the battle of the current world through the
// covered change of scene.
#include "core/ui/ui_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

#include "core/ui/settings_popup.h"

class MainMenuUiController : public UiController {
 public:
  engine::Ref<engine::ui::Button> playBtn;
  engine::Ref<engine::ui::Text> worldTxt;
  engine::Ref<SettingsPopup> settingsPopup;

  void Start() override;
  void OnClickPlay();
};
