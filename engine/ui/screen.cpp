/*
 * Reports the window size and the safe area, which is the whole screen until SetSafeArea stores an
 * override. The override is kept as given and clipped to the current size at every read.
 */
#include "engine/ui/screen.h"

#include <algorithm>

#include "engine/base/application.h"

namespace engine::ui {
namespace {
std::optional<Rect>& Override() {
  static std::optional<Rect> area;
  return area;
}
}  // namespace

int Screen::width() {
  return Application::screenWidth();
}
int Screen::height() {
  return Application::screenHeight();
}

Rect Screen::safeArea() {
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  if (!Override()) return {0, 0, w, h};
  const Rect a = *Override();
  const float x0 = std::clamp(a.xMin(), 0.0f, w), y0 = std::clamp(a.yMin(), 0.0f, h);
  // Starting the range at x0 keeps the width from going negative.
  const float x1 = std::clamp(a.xMax(), x0, w), y1 = std::clamp(a.yMax(), y0, h);
  return Rect::MinMax({x0, y0}, {x1, y1});
}

void Screen::SetSafeArea(std::optional<Rect> area) {
  Override() = area;
}

}  // namespace engine::ui
