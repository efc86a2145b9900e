/*
 * Turns a UI property into a tween by handing Tween::To the object as target, a getter, a setter,
 * the end value and the duration. No start value is passed, so the motion sets out from what the
 * getter reports. Apart from CanvasGroup's alpha, a plain field, values go through the object's
 * own setter, so a tweened change takes the same route as a direct one.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"

namespace engine::ui::UiTween {

TweenHandle Fade(CanvasGroup* g, float alpha, float duration) {
  return Tween::To<float>(
      g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

TweenHandle Fade(Graphic* g, float alpha, float duration) {
  return Tween::To<float>(
      g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

// Inside this namespace the function's name hides the colour type, so the type has to be written
// engine::Color.
TweenHandle Color(Graphic* g, engine::Color color, float duration) {
  return Tween::To<engine::Color>(
      g, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, color, duration);
}

TweenHandle AnchorPos(RectTransform* rt, Vector2 position, float duration) {
  return Tween::To<Vector2>(
      rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 p) { rt->SetAnchoredPosition(p); },
      position, duration);
}

TweenHandle AnchorPosX(RectTransform* rt, float x, float duration) {
  return Tween::To<float>(
      rt, [rt] { return rt->anchoredPosition().x; },
      [rt](float v) {
        // y is read anew at each step: a y captured at the start would undo the moves of an
        // AnchorPosY tween running on the same rect.
        rt->SetAnchoredPosition({v, rt->anchoredPosition().y});
      },
      x, duration);
}

TweenHandle AnchorPosY(RectTransform* rt, float y, float duration) {
  return Tween::To<float>(
      rt, [rt] { return rt->anchoredPosition().y; },
      [rt](float v) {
        // x is read anew for the same reason, so the two axes can run with different durations and
        // eases.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, v});
      },
      y, duration);
}

TweenHandle SizeDelta(RectTransform* rt, Vector2 size, float duration) {
  return Tween::To<Vector2>(
      rt, [rt] { return rt->sizeDelta(); }, [rt](Vector2 s) { rt->SetSizeDelta(s); }, size,
      duration);
}

TweenHandle FillAmount(Image* image, float amount, float duration) {
  return Tween::To<float>(
      image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); },
      amount, duration);
}

TweenHandle Value(Slider* slider, float value, float duration) {
  return Tween::To<float>(
      slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); },
      value, duration);
}

TweenHandle Value(Scrollbar* bar, float value, float duration) {
  return Tween::To<float>(
      bar, [bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); }, value, duration);
}

}  // namespace engine::ui::UiTween
