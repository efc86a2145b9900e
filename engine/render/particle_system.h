#pragma once
// A small CPU particle system: emission over time and in bursts, each particle with a
// lifetime, speed, size and colour, colour over its life and gravity. Particles live in
// world space; the emitter shape is a circle of `shapeRadius` sending them outward (or up
// within `spreadAngle` degrees of the object's up when the radius is 0).
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;
    int count = 1;
  };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    Color startColor;
  };

  // Main settings.
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  float startDelay = 0;
  float startLifetimeMin = 1, startLifetimeMax = 1;
  float startSpeedMin = 1, startSpeedMax = 1;
  float startSizeMin = 0.2f, startSizeMax = 0.2f;
  Color startColor = Color::white();
  float gravityModifier = 0;  // times 9.81 units per second squared, downward
  int maxParticles = 1000;
  // Emission.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // Shape.
  float shapeRadius = 0;
  float spreadAngle = 25;
  // Colour over lifetime: multiplies the start colour, from `colorOverLifetimeStart` at birth
  // to `colorOverLifetimeEnd` at death.
  bool colorOverLifetime = false;
  Color colorOverLifetimeStart = Color::white();
  Color colorOverLifetimeEnd = Color::white().WithAlpha(0);
  std::shared_ptr<const Sprite> sprite;  // null: the library's "particle_dot"

  void Play();
  // Stops emitting; live particles finish their lives unless `clear` is set.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Advances by `seconds` at once (also works while stopped, for tests and warm-up).
  void Simulate(float seconds);
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  Rect bounds() const override;
  void Draw(RenderContext& context) override;

 private:
  void Step(float dt);
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
