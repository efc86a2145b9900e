#pragma once
// The screen as the UI sees it: size in pixels and the safe area (the part not covered by
// notches or rounded corners). On the desktop the safe area is the whole window; tests and
// device ports can set another.
#include <optional>

#include "engine/math/rect.h"

namespace engine::ui {

class Screen {
 public:
  static int width();
  static int height();
  // Pixels from the bottom-left corner; always inside the screen.
  static Rect safeArea();
  static void SetSafeArea(std::optional<Rect> area);
};

}  // namespace engine::ui
