/*
 * Simulates particles as plain values and shows each with a pooled UI image. Spawn adds to
 * particles_ and images_ together and Remove takes from both, so one index serves both lists.
 * Update ages and moves what is flying, emits what the rate has earned, then has Draw copy the
 * state onto the images. Draw also replaces images that were lost, so the simulation does not
 * depend on them.
 */
#include "engine/effects/ui_particles.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

Transform* UiParticles::Space() const {
  ui::Canvas* canvas = ui::FindCanvas(gameObject());
  return canvas ? canvas->transform() : nullptr;
}

// Made on first need, and again when the old one is gone. images_ keeps its length and only its
// entries are emptied, so it still matches particles_ and Draw can fill the gaps.
ui::RectTransform* UiParticles::Holder() {
  if (holder_) return holder_.get();
  GameObject* go = GameObject::CreateWith<ui::RectTransform>("Particles", transform());
  auto* rt = ui::GetRectTransform(go);
  rt->SetSizeDelta({0, 0});
  go->AddComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
  holder_ = rt;
  // Pictures under an old holder went with it.
  images_.assign(images_.size(), Ref<ui::Image>{});
  idle_.clear();
  return rt;
}

ui::Image* UiParticles::TakeImage() {
  while (!idle_.empty()) {
    Ref<ui::Image> image = idle_.back();
    idle_.pop_back();
    if (ui::Image* i = image.get()) {
      i->gameObject()->SetActive(true);
      return i;
    }
  }
  GameObject* go = GameObject::CreateWith<ui::RectTransform>("Particle", Holder());
  auto* image = go->AddComponent<ui::Image>();
  image->raycastTarget = false;
  image->SetSprite(spriteName);
  ++made_;
  return image;
}

ui::Image* UiParticles::ImageOf(int i) const {
  return i >= 0 && i < static_cast<int>(images_.size()) ? images_[static_cast<size_t>(i)].get()
                                                        : nullptr;
}

void UiParticles::Play(int burst) {
  if (!(duration > 0)) {
    Log::Warning("Particles on '" + gameObject()->name() + "': duration " +
                 std::to_string(duration) + " is not usable; 1 used");
    duration = 1;
  }
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  Emit(burst);
  Draw();
}

void UiParticles::Stop() {
  playing_ = false;
}

void UiParticles::Clear() {
  while (!particles_.empty()) Remove(particles_.size() - 1);
}

void UiParticles::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void UiParticles::Spawn() {
  Particle p;
  // A point of the emitter's rectangle, taken into the canvas's space.
  Vector3 local{};
  if (const ui::RectTransform* rt = ui::GetRectTransform(this)) {
    const Rect r = rt->rect();
    local = {Random::Range(r.xMin(), r.xMax()), Random::Range(r.yMin(), r.yMax()), 0};
  }
  // The start point is fixed in canvas space here; without a canvas it stays in world space, and
  // Draw makes the same choice.
  Vector3 at = transform()->TransformPoint(local);
  if (Transform* space = Space()) at = space->InverseTransformPoint(at);
  p.position = {at.x, at.y};
  // With direction 90 and spread 60 the heading falls between 60 and 120 degrees.
  const float heading = (direction + Random::Range(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
  const float speed = Random::Range(speedMin, speedMax);
  p.velocity = Vector2{std::cos(heading), std::sin(heading)} * speed;
  p.lifetime = Random::Range(lifetimeMin, lifetimeMax);
  p.size = Random::Range(sizeMin, sizeMax);
  particles_.push_back(p);
  images_.emplace_back(TakeImage());
}

// Fills the gap with the last entry instead of shifting the rest, so a caller walking forward must
// look at index `i` again.
void UiParticles::Remove(size_t i) {
  if (ui::Image* image = images_[i].get()) {
    image->gameObject()->SetActive(false);
    idle_.emplace_back(image);
  }
  // Order does not matter: the pictures draw in their sibling order.
  particles_[i] = particles_.back();
  particles_.pop_back();
  images_[i] = images_.back();
  images_.pop_back();
}

void UiParticles::Update() {
  const float dt = Time::Delta(useUnscaledTime ? Clock::Real : Clock::Game);
  // Moving comes before emitting, so a particle born in this update is first drawn at its start
  // point with age 0.
  Step(dt);
  if (playing_) {
    float emitting = dt;
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      if (looping) {
        cycleTime_ = std::fmod(cycleTime_, duration);
      } else {
        // Only the part of the frame inside the cycle emits: with duration 1, a step of 0.1 that
        // brings cycleTime_ to 1.05 leaves 0.05.
        emitting = std::max(0.0f, dt - (cycleTime_ - duration));
        playing_ = false;
      }
    }
    // Fractions carry over: at rate 30 and steps of 0.02 the carry goes to 0.6, then 1.2, which
    // emits one and keeps 0.2. Whole particles refused by the cap are lost, not kept for later.
    emitCarry_ += std::max(0.0f, rateOverTime) * emitting;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  Draw();
}

void UiParticles::Step(float dt) {
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (!(p.age < p.lifetime)) {
      Remove(i);
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

void UiParticles::Draw() {
  if (particles_.empty()) return;
  ui::RectTransform* holder = Holder();
  Transform* space = Space();
  // The holder takes the canvas's scale and turn, so sizes stay in canvas units however the
  // emitter itself is scaled.
  if (space) {
    const Vector3 want = space->lossyScale();
    const Vector3 have = transform()->lossyScale();
    // The emitter's own scale is divided out: a canvas at 0.01 and an emitter at 0.02 give the
    // holder a local scale of 0.5. A scale near zero cannot be divided by and gives 1.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : 1.0f; };
    holder->SetLocalScale({div(want.x, have.x), div(want.y, have.y), div(want.z, have.z)});
    holder->SetRotation(space->rotation());
  }
  // A new sprite name reaches the pictures in flight; the waiting ones take it when reused.
  const bool restyle = spriteName != imageSprite_;
  if (restyle) {
    // TakeImage sets no sprite on a reused image, so the idle ones must be changed here as well.
    for (Ref<ui::Image>& idle : idle_)
      if (ui::Image* i = idle.get()) i->SetSprite(spriteName);
    imageSprite_ = spriteName;
  }
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    ui::Image* image = images_[i].get();
    if (!image) {
      image = TakeImage();
      images_[i] = image;
    }
    const float life = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1;
    const Vector3 local{p.position.x, p.position.y, 0};
    image->transform()->SetPosition(space ? space->TransformPoint(local) : local);
    // Size 20 with endScale 0.3 is 13 at half life.
    const float size = p.size * Mathf::Lerp(1, endScale, life);
    image->rectTransform()->SetSizeDelta({size, size});
    image->SetColor(color.WithAlpha(color.a * (fadeOut ? 1 - life : 1)));
    if (restyle) image->SetSprite(spriteName);
  }
}

void UiParticles::OnDestroy() {
  if (ui::RectTransform* holder = holder_.get()) Destroy(holder->gameObject());
}

}  // namespace engine
