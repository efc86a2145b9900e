#pragma once
// The page rectangle as the menu hands it over: centred on one point, as large as the canvas.
#include "core/ui/ui_builders.h"
#include "engine/ui/rect_transform.h"

inline engine::ui::RectTransform* MakePageRect(engine::Transform* canvas) {
  auto* canvasRect = engine::ui::GetRectTransform(canvas);
  return MakeAnchoredRect("SkillPage", canvas, {0, 0}, canvasRect->rect().size());
}
