#pragma once
// One running tween as the manager sees it: settings, timeline (delay, loops, direction),
// callbacks and the hooks a concrete tween fills in (capture its start, write a state).
// Game code never touches this type; it goes through TweenHandle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/life_flag.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class SequenceTween;
class TweenManager;

// How a looping tween begins its next cycle.
enum class LoopType {
  Restart,      // from the start again
  Yoyo,         // back and forth: every odd cycle runs backwards
  Incremental,  // each cycle continues from where the last one ended
};

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- settings (set through the handle before the tween starts) ----
  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  float period = kDefaultPeriod;
  std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
  int loops = 1;                                // -1: forever
  LoopType loopType = LoopType::Restart;
  Clock clock = Clock::Game;
  bool relative = false;  // the end value is an offset from the start value

  const Object* target = nullptr;  // key for kill/complete by target
  LifeFlagPtr targetLife;          // a dead target ends the tween quietly
  std::string stringId;
  bool hasStringId = false;
  int intId = 0;
  bool hasIntId = false;

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  // ---- identity and state (owned by the manager) ----
  uint64_t serial = 0;
  uint32_t slot = 0;
  SequenceTween* parent = nullptr;  // set when nested in a sequence
  bool started = false;             // start captured, OnStart fired
  bool paused = false;
  bool dead = false;        // killed or completed; freed after the current tick
  bool completing = false;  // OnComplete is running: a second complete only ends it

  bool targetDead() const { return targetLife && !targetLife->alive; }
  // The outermost sequence holding this tween (itself when not nested).
  TweenCore* root();
  // Seconds of one cycle.
  virtual double cycleDuration() const { return duration; }
  // Seconds from the end of the delay to the end of the last loop (one cycle for endless loops).
  double playLength() const;
  // Delay plus playLength: the room the tween takes inside a sequence.
  double fullLength() const { return delay + playLength(); }

  // Advances a top-level tween by its clock's delta. False once it has ended.
  bool Advance(float dt);
  // Places the tween at `position` seconds after its delay (starting it first if needed) and
  // writes that state. Returns true when that position is at or past the last loop's end.
  bool GotoPosition(double position);
  // Writes the end state (of the last loop; of the current cycle for endless loops), starting
  // the tween first if needed. The manager fires OnComplete and kills it.
  void RenderEnd();
  // Back to the start of the delay, showing the start state; the captured start values stay.
  void Rewind();

  // Eased progress for the tween's ease or authored curve.
  float EaseAt(float progress) const {
    return curve ? Evaluate(*curve, progress) : Evaluate(ease, progress, overshoot, period);
  }

  // A from-value, applied at once; `type` says what `value` points to (arithmetic values come
  // as float). False when the tween's value is of another kind.
  virtual bool SetFromValue(const void* value, const std::type_info& type) {
    (void)value;
    (void)type;
    return false;
  }

  virtual bool isSequence() const { return false; }

 protected:
  // Called by Rewind on a started tween: shows the start state.
  virtual void OnRewind() { ApplyCycle(0, 0, true); }
  // Captures the start values (from the target, or the from-value).
  virtual void Begin() {}
  // Writes the state at `progress` in [0, 1] along cycle `loop` (already turned for yoyo:
  // `forward` is false on a backward cycle).
  virtual void ApplyCycle(float progress, int loop, bool forward) = 0;

 private:
  void Start();
  void RenderCycle(float progress, int loop);

  double position_ = 0;  // seconds after the delay
  double delayElapsed_ = 0;
  bool pastDelay_ = false;  // the delay of the current run is over
  int renderedLoop_ = -1;
};

}  // namespace engine
