#pragma once
// The main-menu scene's interface root. Play opens the battle of the current world through the
// covered change of scene.
#include "core/ui/ui_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

class MainMenuUiController : public UiController {
 public:
  engine::Ref<engine::ui::Button> playBtn;
  engine::Ref<engine::ui::Text> worldTxt;

  void Start() override;
  void OnClickPlay();
};
