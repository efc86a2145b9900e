#pragma once
// Little pictures thrown out of a UI rectangle (confetti over a victory panel, sparks on a
// badge): a burst at once and a steady stream while playing, each flying with a speed and
// gravity for its lifetime while it fades and shrinks. They move in the canvas's space, so
// they stay where they were thrown when the rectangle moves on, and they are children of the
// emitter, so they draw above its image and fade and clip with it. Finished pictures are kept,
// hidden, for the next ones.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace engine {

class UiParticles : public Component {
 public:
  struct Particle {
    Vector2 position;  // canvas units, in the canvas's space
    Vector2 velocity;  // canvas units per second
    float age = 0;
    float lifetime = 1;
    float size = 1;
  };

  std::string spriteName = "particle_dot";
  Color color = Color::white();
  float sizeMin = 16, sizeMax = 32;      // canvas units
  float speedMin = 150, speedMax = 300;  // canvas units per second
  float direction = 90;                  // degrees counter-clockwise from right: 90 is up
  float spread = 360;                    // width of the cone around `direction`, degrees
  float gravity = 0;                     // canvas units per second squared, downward
  float lifetimeMin = 0.6f, lifetimeMax = 1;
  bool fadeOut = true;     // alpha falls to nothing over the life
  float endScale = 0.3f;   // size at the end of the life, as a part of the start size
  float rateOverTime = 0;  // particles per second while playing
  float duration = 1;      // seconds of one playing cycle (the main duration)
  bool looping = false;
  int maxParticles = 100;
  bool useUnscaledTime = false;

  // Throws out `burst` at once and streams `rateOverTime` for `duration` (for ever when looping).
  void Play(int burst = 0);
  // No more new particles; those in flight finish their lives.
  void Stop();
  // Removes every particle in flight now.
  void Clear();
  // Throws out `count` now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The picture showing particle `i`.
  ui::Image* ImageOf(int i) const;
  // Pictures made so far, in flight or waiting.
  int picturesMade() const { return made_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Step(float dt);
  void Spawn();
  void Draw();
  ui::Image* TakeImage();
  void Remove(size_t i);
  // The transform whose local space the particles move in: the emitter's canvas.
  Transform* Space() const;
  ui::RectTransform* Holder();

  bool playing_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  std::vector<Particle> particles_;
  std::vector<Ref<ui::Image>> images_;  // one per particle, in the same order
  std::vector<Ref<ui::Image>> idle_;
  Ref<ui::RectTransform> holder_;
  std::string imageSprite_;  // the name the pictures show
  int made_ = 0;
};

}  // namespace engine
