#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
  static const std::string none;
  return go_ ? go_->name() : none;
}

bool Component::isActiveAndEnabled() const {
  return alive() && enabled_ && go_ && go_->activeInHierarchy() && awakened_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; GameObject::RefreshActive passes the component to
  // the World when the object becomes active.
  if (!go_ || !alive() || !go_->activeInHierarchy() || isTransform_) return;
  World& world = World::Current();
  if (enabled) {
    world.Activate(this);
  } else if (enabledState_) {
    // Cleared before the hook, so that state set by re-enabling inside OnDisable is not
    // overwritten afterwards.
    enabledState_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // enabled_ is not tested, so a disabled component on an active object can still start routines.
  // A refused routine is destroyed without running.
  if (!alive() || !go_ || !go_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + name() +
               "' is inactive!");
    return {};
  }
  return World::Current().routines().Start(std::move(routine), lifeFlag(), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
  World::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  World::Current().routines().StopAll(this);
}

void Component::Invoke(const std::string& key, float delay, std::function<void()> fn, Clock clock) {
  World::Current().delayedCalls().Schedule(lifeFlag(), this, key, delay, std::move(fn), clock);
}

void Component::InvokeRepeating(const std::string& key, float delay, float rate,
                                std::function<void()> fn, Clock clock) {
  // A rate of 0 or less means a single call.
  World::Current().delayedCalls().Schedule(lifeFlag(), this, key, delay, std::move(fn), clock,
                                           rate);
}

void Component::CancelInvoke(const std::string& key) {
  World::Current().delayedCalls().Cancel(this, key);
}

void Component::CancelInvoke() {
  World::Current().delayedCalls().CancelAll(this);
}

bool Component::IsInvoking(const std::string& key) const {
  return World::Current().delayedCalls().IsPending(this, key);
}

bool Component::IsInvoking() const {
  return World::Current().delayedCalls().IsPending(this);
}

}  // namespace engine
