// Registration of new tweens, delayed calls, sequences and the control functions.
#include <cmath>

#include "engine/base/log.h"
#include "engine/tween/sequence_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Used when making tweens. GetSystem yields a reference, so null here means only that there is no
// current world.
TweenManager* ManagerOrNull() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<TweenManager>() : nullptr;
}

// Used by the control functions. FindSystem may yield null, and they then report 0 or false.
TweenManager* ExistingManager() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSystem<TweenManager>() : nullptr;
}

// Writes nothing: the tween is only a timer.
class CallTween final : public TweenCore {
 protected:
  void ApplyCycle(float, int, bool) override {}
};

}  // namespace

namespace Tween {

TweenHandle Add(std::unique_ptr<TweenCore> tween, float duration, const Object* target) {
  TweenManager* m = ManagerOrNull();
  if (!m) {
    Log::Error("Tween made with no world running; ignored");
    return {};
  }
  // Written as a negation so that NaN, which fails every comparison, is caught along with negative
  // values; isfinite then catches infinity.
  if (!(duration >= 0) || !std::isfinite(duration)) {
    Log::Warning("Tween duration " + std::to_string(duration) + " is not a time; 0 used");
    duration = 0;
  }
  tween->duration = duration;
  // Ownership moves to the manager here, so the duration is set beforehand and only the returned
  // pointer is used afterwards.
  TweenCore* t = m->Add(std::move(tween));
  if (target) m->SetTarget(t, target);
  return TweenHandle(t);
}

TweenHandle DelayedCall(float delay, std::function<void()> fn, bool realTime) {
  auto call = std::make_unique<CallTween>();
  call->ease = Ease::Linear;
  call->onComplete = std::move(fn);
  call->clock = realTime ? Clock::Real : Clock::Game;
  // The wait is passed as the tween's duration, not its delay, so fn runs as OnComplete at the end
  // of the single cycle. A negative or non-finite wait becomes 0 in Add.
  return Add(std::move(call), delay, nullptr);
}

SequenceHandle Sequence() {
  TweenManager* m = ManagerOrNull();
  if (!m) {
    Log::Error("Tween sequence made with no world running; ignored");
    return {};
  }
  // Skips the Add above because a sequence has no duration of its own to set: its cycle is the
  // timeline's length, which starts at 0 and grows as steps are added.
  return SequenceHandle(m->Add(std::make_unique<SequenceTween>()));
}

int Kill(const Object* target, bool complete) {
  TweenManager* m = ExistingManager();
  // A null target matches nothing, so this cannot be used to end the tweens that were made without
  // a target.
  return m && target ? m->KillTarget(target, complete) : 0;
}
int Complete(const Object* target) {
  return Kill(target, true);
}
int Kill(const std::string& id, bool complete) {
  TweenManager* m = ExistingManager();
  return m ? m->KillId(id, complete) : 0;
}
int Kill(int id, bool complete) {
  TweenManager* m = ExistingManager();
  return m ? m->KillId(id, complete) : 0;
}
int Complete(const std::string& id) {
  return Kill(id, true);
}
int Complete(int id) {
  return Kill(id, true);
}
int KillAll(bool complete) {
  TweenManager* m = ExistingManager();
  return m ? m->KillAll(complete) : 0;
}
bool IsTweening(const Object* target) {
  TweenManager* m = ExistingManager();
  return m && target && m->IsTweening(target);
}

}  // namespace Tween
}  // namespace engine
