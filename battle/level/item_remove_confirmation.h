#pragma once
// The small yes/no panel that asks before a shop card removes a troop unit.
#include <functional>
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

class ItemRemoveConfirmation : public engine::Component {
 public:
  // Template parts: the title (its object scales in and out with the panel) and the buttons.
  engine::Ref<engine::Transform> titleT;
  engine::Ref<engine::ui::Button> yesBtn, noBtn;
  engine::Ref<engine::ui::Text> titleTxt, yesTxt, noTxt;

  void Show(const std::string& titleStr, const std::string& yesStr, const std::string& noStr,
            std::function<void(bool)> onClickBtn);
  void Hide(bool animate);
  void OnClickYesBtn() { Answer(true); }
  void OnClickNoBtn() { Answer(false); }
  bool buttonsInteractable() const;

  void Awake() override;

 private:
  void Answer(bool yes);
  void SetButtonsInteractable(bool on);
  std::function<void(bool)> onClickBtn_;
};
