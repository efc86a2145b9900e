#pragma once
// What --autoplay does in the main menu: it looks at the menu as a person would and picks the
// next tap (a screen point). For now it starts the battle of the world the carousel shows,
// which after a win is the next world.
#include <optional>

#include "engine/math/vector.h"

namespace app {

struct MenuTap {
  engine::Vector2 at;
  int waitFrames = 12;  // frames to look before the next gesture
};

class MenuAutoplay {
 public:
  // The next tap in the menu, or none while there is nothing to do (still opening, no menu).
  std::optional<MenuTap> Next();
};

}  // namespace app
