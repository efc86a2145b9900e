/*
 * Turns the safe area from pixels into fractions of the screen and sets them as the rectangle's
 * anchors.
 */
#include "toolkit/tools/safe_area.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace Tools {

void SafeArea::Apply() {
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(transform());
  const float w = static_cast<float>(engine::ui::Screen::width());
  const float h = static_cast<float>(engine::ui::Screen::height());
  if (!rt || w <= 0 || h <= 0) return;
  const engine::Rect area = engine::ui::Screen::safeArea();
  // On a 1000 by 2000 screen, an area from y 100 with height 1800 gives vertical anchors 0.05 and
  // 0.95.
  rt->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace Tools
