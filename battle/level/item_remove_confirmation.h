#pragma once
// The small yes/no panel that asks before a shop card removes a troop unit.
#include <functional>
#include <string>

#include "engine/scene/world.h"

class ItemRemoveConfirmation : public engine::Component {
 public:
  // Template parts: the panel's title and its two buttons (their objects are scaled in and out).
  engine::Ref<engine::Transform> titleT, yesBtnT, noBtnT;
  // Texts shown (read by the panel's view).
  std::string titleTxt, yesTxt, noTxt;
  bool buttonsInteractable = false;
  bool shown = false;

  void Show(const std::string& titleStr, const std::string& yesStr, const std::string& noStr,
            std::function<void(bool)> onClickBtn);
  void Hide(bool animate);
  void OnClickYesBtn() { Answer(true); }
  void OnClickNoBtn() { Answer(false); }

 private:
  void Answer(bool yes);
  std::function<void(bool)> onClickBtn_;
};
