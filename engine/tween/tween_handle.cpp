/*
 * Lets callers steer a tween through a slot and a serial instead of a pointer. core() resolves the
 * pair on every call and gives null once the manager no longer finds it, which turns the
 * operations here into no-ops. Pausing, playing and restarting act on the root, since a nested
 * tween is driven by its sequence, while the Apply functions change the tween itself.
 */
#include "engine/tween/tween_handle.h"

#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TweenManager* Manager() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSystem<TweenManager>() : nullptr;
}

}  // namespace

TweenHandleBase::TweenHandleBase(const TweenCore* core) {
  if (core) {
    slot_ = core->slot;
    serial_ = core->serial;
  }
}

TweenCore* TweenHandleBase::core() const {
  // Serial 0 marks a handle that holds no tween, so the manager need not be asked.
  if (serial_ == 0) return nullptr;
  TweenManager* m = Manager();
  return m ? m->Find(slot_, serial_) : nullptr;
}

bool TweenHandleBase::IsPlaying() const {
  TweenCore* t = core();
  // Only the root's pause flag counts, so a tween still waiting out its delay is playing too.
  return t && !t->root()->paused;
}

void TweenHandleBase::Kill(bool complete) const {
  // A non-null core was found through the manager, so Manager() needs no null check here; the
  // Apply functions below rely on the same.
  if (TweenCore* t = core()) Manager()->Kill(t, complete);
}

void TweenHandleBase::Pause() const {
  if (TweenCore* t = core()) t->root()->paused = true;
}

void TweenHandleBase::Play() const {
  if (TweenCore* t = core()) t->root()->paused = false;
}

void TweenHandleBase::Restart() const {
  TweenCore* t = core();
  if (!t) return;
  t = t->root();
  // Rewinding writes the start state to the target, so with a destroyed target the tween is ended
  // instead.
  if (t->targetDead()) {
    Manager()->Kill(t, false);
    return;
  }
  t->paused = false;
  t->Rewind();
}

detail::SetWait TweenHandleBase::AwaitCompletion() const {
  // The wait captures a handle and not the core pointer, because the tween may be freed while the
  // wait goes on.
  TweenHandle h(core());
  return WaitUntil([h] { return !h.IsActive(); });
}

void TweenHandleBase::ApplyEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (TweenCore* t = core()) {
    t->ease = ease;
    // EaseAt prefers a curve over the ease, so one set earlier has to go or the new ease would
    // have no effect.
    t->curve.reset();
    t->overshoot = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : kDefaultOvershoot;
    t->period = std::isfinite(period) ? period : kDefaultPeriod;
  }
}

void TweenHandleBase::ApplyCurve(const AnimationCurve& curve) const {
  if (TweenCore* t = core()) {
    t->ease = Ease::INTERNAL_Custom;
    // The curve is copied, so later changes to the caller's object do not reach the tween.
    t->curve = std::make_shared<const AnimationCurve>(curve);
  }
}

void TweenHandleBase::ApplyDelay(float seconds) const {
  TweenCore* t = core();
  if (!t) return;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Warning("Tween delay " + std::to_string(seconds) + " is not a time; no delay used");
    seconds = 0;
  }
  t->delay = seconds;
}

void TweenHandleBase::ApplyLoops(int count, LoopType type) const {
  TweenCore* t = core();
  if (!t) return;
  // Only -1 stands for endless: 0 becomes 1, and -5 becomes -1.
  if (count == 0 || count < -1) {
    Log::Warning("Tween loop count " + std::to_string(count) + " is not valid; " +
                 (count == 0 ? "one cycle" : "endless") + " used");
    count = count == 0 ? 1 : -1;
  }
  t->loops = count;
  t->loopType = type;
}

void TweenHandleBase::ApplyClock(bool realTime) const {
  if (TweenCore* t = core()) t->clock = realTime ? Clock::Real : Clock::Game;
}

void TweenHandleBase::ApplyRelative(bool relative) const {
  if (TweenCore* t = core()) t->relative = relative;
}

void TweenHandleBase::ApplyId(std::string id) const {
  if (TweenCore* t = core()) Manager()->SetId(t, std::move(id));
}

void TweenHandleBase::ApplyId(int id) const {
  if (TweenCore* t = core()) Manager()->SetId(t, id);
}

void TweenHandleBase::ApplyTarget(const Object* target) const {
  if (TweenCore* t = core()) Manager()->SetTarget(t, target);
}

void TweenHandleBase::ApplyFrom(const void* value, const std::type_info& type) const {
  TweenCore* t = core();
  if (t && !t->SetFromValue(value, type))
    Log::Warning("Tween from-value is not of the tween's value kind; ignored");
}

void TweenHandleBase::ApplyHook(Hook hook, std::function<void()> fn) const {
  TweenCore* t = core();
  if (!t) return;
  // Each hook holds a single function, so setting it again replaces the earlier one.
  switch (hook) {
    case Hook::Start:
      t->onStart = std::move(fn);
      break;
    case Hook::Update:
      t->onUpdate = std::move(fn);
      break;
    case Hook::Complete:
      t->onComplete = std::move(fn);
      break;
    case Hook::Kill:
      t->onKill = std::move(fn);
      break;
  }
}

}  // namespace engine
