/*
 * Plays the win and loss panels' tweens on parts that may each be absent. The victory side starts
 * by stopping its previous run, which also returns lights and glow to zero scale, so it can be
 * replayed. It keeps handles for the grow-in sequences and the glow, while the endless turns are
 * reached through their target. The defeat side keeps no handles.
 */
#include "battle/ui/level_end_animations.h"

#include "engine/tween/tween.h"

using engine::Ease;
namespace Tween = engine::Tween;

namespace {
constexpr float kDefaultTurnSeconds = 8;

// A turn of 360 degrees ends where it began, so the restart shows no jump. It loops until killed
// through its target.
engine::TweenHandle TurnForever(engine::Transform* t, float seconds) {
  return Tween::LocalRotate(t, {0, 0, 360}, seconds, engine::RotateMode::Full)
      .SetEase(Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}
}  // namespace

void AnimateVictory::Animate() {
  StopAnimations();
  lightTweens.assign(rotatingLights.size(), {});
  for (size_t i = 0; i < rotatingLights.size(); ++i) {
    engine::ui::RectTransform* light = rotatingLights[i].get();
    if (!light) continue;
    light->SetLocalRotation(engine::Quaternion::identity());
    light->SetLocalScale({0, 0, 0});
    lightTweens[i] = Tween::Sequence();
    lightTweens[i].SetTarget(light);
    // Light i waits i * 0.1 s: light 3 starts growing at 0.3 s and is full size at 0.4 s. A
    // missing light still uses up its slot.
    lightTweens[i].AppendInterval(static_cast<float>(i) * 0.1f);
    lightTweens[i].Append(Tween::Scale(light, 1.0f, 0.1f).SetEase(Ease::OutBack));
    // Speeds wrap around: with 2 speeds, light 4 takes entry 4 % 2 = 0. The empty test also keeps
    // the modulo from dividing by zero.
    const float turn =
        rotationSpeeds.empty() ? kDefaultTurnSeconds : rotationSpeeds[i % rotationSpeeds.size()];
    TurnForever(light, turn);
  }
  if (backgroundGlow) {
    engine::Ref<engine::ui::RectTransform> glow = backgroundGlow;
    engine::Ref<AnimateVictory> self(this);
    glowTween =
        Tween::Scale(glow.get(), 1.0f, 0.1f).SetEase(Ease::OutBack).OnComplete([self, glow] {
          if (!self || !glow) return;
          // Stored over the finished grow-in tween, so StopAnimations can end the pulse too.
          self->glowTween = Tween::Scale(glow.get(), 1.1f, 1.0f)
                                .SetEase(Ease::InOutSine)
                                .SetLoops(-1, engine::LoopType::Yoyo);
        });
  }
  if (confettiParticles) confettiParticles->Play();
}

void AnimateVictory::StopAnimations() {
  for (const engine::SequenceHandle& sequence : lightTweens) sequence.Kill();
  lightTweens.clear();
  glowTween.Kill();
  for (const auto& light : rotatingLights) {
    if (!light) continue;
    // Ends the endless turn, whose handle was not kept.
    Tween::Kill(light.get());
    light->SetLocalScale({0, 0, 0});
  }
  if (backgroundGlow) {
    Tween::Kill(backgroundGlow.get());
    backgroundGlow->SetLocalScale({0, 0, 0});
  }
  if (confettiParticles) {
    confettiParticles->Stop();
    confettiParticles->Clear();
  }
}

void AnimateDefeat::Animate() {
  if (backgroundGlow) TurnForever(backgroundGlow.get(), 5);
  if (defeatParticles) defeatParticles->Play();
  if (!popupContent) return;
  engine::Ref<engine::ui::RectTransform> content = popupContent;
  const float strength = shakeStrength;
  const int vibrato = shakeVibrato;
  content->SetLocalScale({0, 0, 0});
  Tween::Scale(content.get(), 1.0f, popupScaleDuration)
      .SetEase(Ease::OutBack)
      .OnComplete([content, strength, vibrato] {
        if (content)
          Tween::ShakePosition(content.get(), 0.5f, strength, {vibrato, 90, false, true});
      });
}
