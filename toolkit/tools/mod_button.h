#pragma once
// The toolkit's button with the click sound: a tap on an interactable button plays it, then
// the ordinary click runs. The sound goes through the game's sound service, which the game
// registers at start-up; with none registered (or none alive) the click is silent.
#include <functional>

#include "engine/ui/button.h"

namespace Tools {

class ModButton : public engine::ui::Button {
 public:
  bool playSound = true;

  void OnPointerClick(engine::ui::PointerEventData& e) override;

  // What plays the click sound; empty for none.
  static void SetClickSound(std::function<void()> play) { clickSound() = std::move(play); }

 private:
  static std::function<void()>& clickSound() {
    static std::function<void()> play;
    return play;
  }
};

}  // namespace Tools
