#pragma once
// The one-line notice by which the game answers a player's invalid action: it slides up into
// view, stays for the given time and hides; a new notice replaces the one on screen. Runs on
// real time. One per scene; a second one destroys its object.
#include <string>

#include "engine/scene/world.h"
#include "engine/tween/sequence_handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

class ToastMessageManager : public engine::Component {
 public:
  static ToastMessageManager* GetInstance() { return instance.get(); }

  // Authored: the holder that moves and shows as a whole, and its text.
  engine::Ref<engine::ui::RectTransform> holderRect;
  engine::Ref<engine::ui::Text> toastMessageText;

  // Shows `message` for `duration` seconds after a 0.2 s slide from y -450 to 0.
  void ShowToastMessage(const std::string& message, float duration);

  void Awake() override;

 private:
  static inline engine::Ref<ToastMessageManager> instance;
  engine::SequenceHandle _sq;
};
