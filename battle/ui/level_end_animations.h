#pragma once
// The level-end panels' own motion, on game time: the victory panel's lights that grow in one
// after another and turn, its pulsing glow and confetti; the defeat panel's turning glow, its
// particles and its content that pops in and shakes.
#include <vector>

#include "engine/effects/ui_particles.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence_handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

class AnimateVictory : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::RectTransform>> rotatingLights;
  std::vector<float> rotationSpeeds;  // seconds of one turn, used in turn by the lights
  engine::Ref<engine::ui::RectTransform> backgroundGlow;
  engine::Ref<engine::UiParticles> confettiParticles;
  std::vector<engine::SequenceHandle> lightTweens;
  engine::TweenHandle glowTween;

  void Animate();
  void StopAnimations();
  void OnDestroy() override { StopAnimations(); }
};

class AnimateDefeat : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> backgroundGlow;
  engine::Ref<engine::UiParticles> defeatParticles;
  engine::Ref<engine::ui::RectTransform> popupContent;
  float popupScaleDuration = 0.5f;
  float shakeStrength = 10;
  int shakeVibrato = 20;

  // Runs once per activation: the first time the defeat panel is active.
  void Start() override { Animate(); }
  void Animate();
};
