#pragma once
// A value handle to a tween: slot plus serial. A handle whose tween has ended (or never
// existed) is safe to use and does nothing. Settings are chained:
//   Tween::Move(tr, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
// Settings belong before the tween's first tick (delay, loops and eases of a tween nested in a
// sequence before it is added). Control (kill, complete, pause, play, restart) on a tween
// nested in a sequence acts on the outermost sequence.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/routine/routine.h"
#include "engine/tween/tween_core.h"

namespace engine {

class Object;
class TweenHandle;

class TweenHandleBase {
 public:
  // Not yet completed or killed.
  bool IsActive() const { return core() != nullptr; }
  // Active and not paused.
  bool IsPlaying() const;
  void Kill(bool complete = false) const;
  // Writes the end state, fires OnComplete, ends the tween.
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;
  // From the start again, delay included.
  void Restart() const;
  // For routines: `co_await handle.AwaitCompletion();` resumes once the tween has ended, by
  // completing or by being killed.
  detail::SetWait AwaitCompletion() const;

  uint64_t serial() const { return serial_; }
  bool operator==(const TweenHandleBase& o) const { return serial_ == o.serial_; }
  // The live tween, or null (for the tween layer and its extensions).
  TweenCore* core() const;

 protected:
  TweenHandleBase() = default;
  explicit TweenHandleBase(const TweenCore* core);

  void ApplyEase(Ease ease, float overshootOrAmplitude, float period) const;
  void ApplyCurve(const AnimationCurve& curve) const;
  void ApplyDelay(float seconds) const;
  void ApplyLoops(int count, LoopType type) const;
  void ApplyClock(bool realTime) const;
  void ApplyRelative(bool relative) const;
  void ApplyId(std::string id) const;
  void ApplyId(int id) const;
  void ApplyTarget(const Object* target) const;
  void ApplyFrom(const void* value, const std::type_info& type) const;
  enum class Hook { Start, Update, Complete, Kill };
  void ApplyHook(Hook hook, std::function<void()> fn) const;

  uint32_t slot_ = 0;
  uint64_t serial_ = 0;
};

template <class Self>
class BasicTweenHandle : public TweenHandleBase {
 public:
  // `overshootOrAmplitude` and `period` tune the back and elastic eases (see ease.h).
  Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot,
                float period = kDefaultPeriod) {
    ApplyEase(ease, overshootOrAmplitude, period);
    return self();
  }
  Self& SetEase(const AnimationCurve& curve) {
    ApplyCurve(curve);
    return self();
  }
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return self();
  }
  // `count` cycles in all; -1 repeats forever.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    ApplyLoops(count, type);
    return self();
  }
  // True: real (unscaled) time, which runs on while the time scale is 0.
  Self& SetUpdate(bool realTime) {
    ApplyClock(realTime);
    return self();
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    ApplyRelative(relative);
    return self();
  }
  Self& SetId(std::string id) {
    ApplyId(std::move(id));
    return self();
  }
  Self& SetId(int id) {
    ApplyId(id);
    return self();
  }
  Self& SetId(const char* id) { return SetId(std::string(id)); }
  // Links the tween to an object: kill and complete by that target reach it, and it ends
  // quietly once the object is destroyed.
  Self& SetTarget(const Object* target) {
    ApplyTarget(target);
    return self();
  }
  // Starts from `value` instead of the current value; the value is written at once.
  template <class V>
  Self& From(const V& value) {
    if constexpr (std::is_arithmetic_v<V>) {
      const float f = static_cast<float>(value);
      ApplyFrom(&f, typeid(float));
    } else {
      ApplyFrom(&value, typeid(V));
    }
    return self();
  }
  // Fires once, when the delay is over and the tween takes its start values.
  Self& OnStart(std::function<void()> fn) {
    ApplyHook(Hook::Start, std::move(fn));
    return self();
  }
  // Fires after every write.
  Self& OnUpdate(std::function<void()> fn) {
    ApplyHook(Hook::Update, std::move(fn));
    return self();
  }
  // Fires when the end is reached or on Complete; not when killed or when the target dies.
  Self& OnComplete(std::function<void()> fn) {
    ApplyHook(Hook::Complete, std::move(fn));
    return self();
  }
  // Fires once whenever the tween ends: completed, killed, or its target destroyed.
  Self& OnKill(std::function<void()> fn) {
    ApplyHook(Hook::Kill, std::move(fn));
    return self();
  }

 protected:
  using TweenHandleBase::TweenHandleBase;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(const TweenCore* core) : BasicTweenHandle(core) {}
};

}  // namespace engine
