/*
 * Ages, moves, emits and draws particles. Update and Simulate both feed Step, which first advances
 * and removes old particles, then spends the rest of its time on the start delay, bursts and
 * steady emission, cycle by cycle. Two flags carry the state: emitting_ says new particles may
 * appear, while playing_ lasts until the living ones are gone. Play resets the cycle and must come
 * before Step emits by itself; Emit works at any time.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
float Between(float a, float b) {
  // Equal bounds skip the random source, so fixed settings draw no numbers from it.
  return a == b ? a : Random::Range(a, b);
}
}  // namespace

void ParticleSystem::Awake() {
  Renderer::Awake();
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Calling Play while already emitting does not restart the cycle. After a Stop it does, and
  // particles still alive are kept.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  delayLeft_ = startDelay;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // Step walks the bursts with a single index, so they must be in time order; this is where they
  // are sorted.
  std::sort(bursts.begin(), bursts.end(),
            [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  const Transform* t = transform();
  const Vector3 origin = t->position();
  const Vector3 up = t->up();
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    Vector3 dir;
    if (shapeRadius > 0) {
      const float a = Random::Range(0.0f, 2 * Mathf::PI);
      dir = {std::cos(a), std::sin(a), 0};
      // The square root spreads particles evenly over the disc's area: a value of 0.25 lands at
      // half the radius, which encloses a quarter of the area.
      p.position = origin + dir * (shapeRadius * std::sqrt(Random::value()));
    } else {
      const float a = Random::Range(-spreadAngle, spreadAngle) * Mathf::Deg2Rad;
      dir = {up.x * std::cos(a) - up.y * std::sin(a), up.x * std::sin(a) + up.y * std::cos(a), 0};
      p.position = origin;
    }
    p.velocity = dir * Between(startSpeedMin, startSpeedMax);
    // The lower bound keeps the division by lifetime in ColorOf defined.
    p.lifetime = std::max(Between(startLifetimeMin, startLifetimeMax), 1e-4f);
    p.size = Between(startSizeMin, startSizeMax);
    p.startColor = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
  // Fixed small steps so a long jump ages and emits like normal frames would.
  while (seconds > 0) {
    const float dt = std::min(seconds, 1.0f / 30.0f);
    Step(dt);
    seconds -= dt;
  }
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  // Age and move what is alive.
  const Vector3 gravity{0, -kGravity * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles. Particles born later
  // in this step start at age 0 and first move in the next one.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (isEmitting()) {
    float step = dt;
    if (delayLeft_ > 0) {
      // Only the time left after the delay emits: a delay of 0.02 in a step of 0.05 leaves 0.03.
      const float used = std::min(delayLeft_, step);
      delayLeft_ -= used;
      step -= used;
    }
    while (step > 0 && emitting_) {
      const float cycle = std::max(duration, 1e-3f);
      // Steps are cut at the cycle's end so bursts repeat in each cycle. With a duration of 1, a
      // step of 0.3 from 0.9 becomes slices of 0.1 and 0.2.
      const float slice = std::min(step, cycle - cycleTime_);
      const float from = cycleTime_, to = cycleTime_ + slice;
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < to + 1e-6f) {
        if (bursts[nextBurst_].time >= from - 1e-6f) Emit(bursts[nextBurst_].count);
        ++nextBurst_;
      }
      // The fraction is carried over, or low rates would never emit. At rate 10 and steps of 0.016
      // each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
      emitCarry_ += rateOverTime * slice;
      const int whole = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(whole);
      Emit(whole);
      cycleTime_ = to;
      step -= slice;
      if (cycleTime_ >= cycle - 1e-6f) {
        if (looping) {
          cycleTime_ = 0;
          nextBurst_ = 0;
        } else {
          emitting_ = false;
        }
      }
      if (slice <= 0) break;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!colorOverLifetime) return p.startColor;
  return p.startColor *
         Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
}

Rect ParticleSystem::bounds() const {
  if (particles_.empty()) {
    const Vector3 p = transform()->position();
    return {p.x, p.y, 0, 0};
  }
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (const Particle& p : particles_) {
    // The full size is used as the margin, which covers a quad at any rotation, since its half
    // diagonal is about 0.71 of its size.
    mn = {std::min(mn.x, p.position.x - p.size), std::min(mn.y, p.position.y - p.size)};
    mx = {std::max(mx.x, p.position.x + p.size), std::max(mx.y, p.position.y + p.size)};
  }
  return Rect::MinMax(mn, mx);
}

void ParticleSystem::Draw(RenderContext& context) {
  if (particles_.empty()) return;
  if (!sprite) sprite = SpriteLibrary::Shared().Get("particle_dot");
  const TextureId texture = context.textures.Get(*sprite);
  for (const Particle& p : particles_) {
    const Vector3 s = context.worldToScreen.MultiplyPoint(p.position);
    const float px = p.size * context.pixelsPerUnit;
    if (s.x + px < context.screenRect.xMin() || s.x - px > context.screenRect.xMax() ||
        s.y + px < context.screenRect.yMin() || s.y - px > context.screenRect.yMax()) {
      continue;
    }
    context.painter.DrawRotatedQuad(texture, {s.x, s.y}, {px, px}, p.rotation, {0.5f, 0.5f}, {},
                                    Tinted(ColorOf(p)));
  }
}

}  // namespace engine
