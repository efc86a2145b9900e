#pragma once
// Tweens of renderer and camera properties, on top of the tween library's property tweens.
#include <string>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace engine::RenderTween {

inline TweenHandle SpriteColor(SpriteRenderer* s, engine::Color to, float duration) {
  return Tween::To<engine::Color>(
      s, [s] { return s->color; }, [s](engine::Color c) { s->color = c; }, to, duration);
}

inline TweenHandle Fade(SpriteRenderer* s, float alpha, float duration) {
  return Tween::To<float>(
      s, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, duration);
}

// A named colour of the renderer's own material (e.g. "_TintColor").
inline TweenHandle MaterialColor(Renderer* r, const std::string& property, engine::Color to,
                                 float duration) {
  return Tween::To<engine::Color>(
      r, [r, property] { return r->material()->GetColor(property); },
      [r, property](engine::Color c) { r->material()->SetColor(property, c); }, to, duration);
}

inline TweenHandle OrthoSize(Camera* c, float to, float duration) {
  return Tween::To<float>(
      c, [c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, to,
      duration);
}

// Camera position is its transform's: Tween::Move(camera->transform(), ...).

}  // namespace engine::RenderTween
