#pragma once
// Tweens of the user interface's own properties: a graphic's alpha and a rectangle's anchored
// position. Each takes its graphic or rectangle as the target, so killing or completing by
// that target reaches it and it ends quietly when the target is destroyed.
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ui_tweens {

inline engine::TweenHandle Fade(engine::ui::Graphic* graphic, float to, float duration) {
  return engine::Tween::To<float>(
      graphic, [graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); },
      to, duration);
}

inline engine::TweenHandle AnchorPosY(engine::ui::RectTransform* rect, float to, float duration) {
  return engine::Tween::To<float>(
      rect, [rect] { return rect->anchoredPosition().y; },
      [rect](float y) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
      },
      to, duration);
}

}  // namespace ui_tweens
