#pragma once
// Tween shorthands for the UI. Each tween's target is the thing it changes (the group, the
// graphic, the rect transform, the control), so killing or completing by that target stops it,
// and it ends quietly when that object is destroyed.
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Scrollbar;
class Slider;

namespace UiTween {

TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
// An image's or a text's alpha.
TweenHandle Fade(Graphic* graphic, float alpha, float duration);
TweenHandle Color(Graphic* graphic, engine::Color color, float duration);
TweenHandle AnchorPos(RectTransform* rect, Vector2 position, float duration);
TweenHandle AnchorPosX(RectTransform* rect, float x, float duration);
TweenHandle AnchorPosY(RectTransform* rect, float y, float duration);
TweenHandle SizeDelta(RectTransform* rect, Vector2 size, float duration);
TweenHandle FillAmount(Image* image, float amount, float duration);
TweenHandle Value(Slider* slider, float value, float duration);
TweenHandle Value(Scrollbar* scrollbar, float value, float duration);

}  // namespace UiTween
}  // namespace engine::ui
