#pragma once
// A handle to a sequence: a timeline of tweens and callbacks that plays, loops, eases and ends
// as one tween. Steps are added before the sequence's first tick:
//   auto s = Tween::Sequence();
//   s.Append(Tween::Scale(arrow, 1, 0.2f)).AppendInterval(0.1f).AppendCallback(fn);
//   s.SetLoops(-1, LoopType::Yoyo);
// A tween that is added leaves the world's own ticking; the sequence plays it.
#include <functional>

#include "engine/tween/tween_handle.h"

namespace engine {

class SequenceTween;

class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(const TweenCore* core) : BasicTweenHandle(core) {}

  // At the current end of the timeline.
  SequenceHandle& Append(const TweenHandleBase& tween);
  // At the start of the step added last.
  SequenceHandle& Join(const TweenHandleBase& tween);
  // At `at` seconds from the timeline's start.
  SequenceHandle& Insert(float at, const TweenHandleBase& tween);
  SequenceHandle& AppendInterval(float seconds);
  // Moves everything already on the timeline later by `seconds`.
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> fn);
  SequenceHandle& InsertCallback(float at, std::function<void()> fn);

  operator TweenHandle() const { return TweenHandle(core()); }  // NOLINT: a sequence is a tween

 private:
  SequenceTween* sequence() const;
};

}  // namespace engine
