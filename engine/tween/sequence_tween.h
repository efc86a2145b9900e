#pragma once
// A timeline of nested tweens and callbacks played as one tween. Nested tweens are placed at a
// start time and played by the sequence (their own delay is part of their room on the
// timeline; their own clock is ignored). Callbacks fire when the play head passes their time,
// in either direction. Only steps whose local time changed are written, so a finished step no
// longer writes over a later step on the same property.
#include <functional>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

class SequenceTween final : public TweenCore {
 public:
  SequenceTween();

  // The manager checks that a tween may be nested before these run. A nested tween takes
  // delay + duration x loops (one cycle when endless), measured when it is added.
  void Append(TweenCore* tween);
  void Join(TweenCore* tween);
  void Insert(float at, TweenCore* tween);
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);
  void AppendCallback(std::function<void()> fn);
  void InsertCallback(float at, std::function<void()> fn);

  double cycleDuration() const override { return length_; }
  bool isSequence() const override { return true; }
  // Nested tweens, for the manager to kill with the sequence.
  template <class Fn>
  void ForEachChild(Fn fn) const {
    for (const Step& s : steps_)
      if (s.tween) fn(s.tween);
  }

 protected:
  void ApplyCycle(float progress, int loop, bool forward) override;
  void OnRewind() override;

 private:
  struct Step {
    double at = 0;
    TweenCore* tween = nullptr;  // null: a callback step
    std::function<void()> callback;
    double length = 0;
    double lastTime = -1;  // local time last written; -1: not since the cycle began
    bool completedThisCycle = false;
  };
  void Place(double at, TweenCore* tween);
  void RewindSteps();
  void PlayTween(Step& step, double time, bool forward);
  void PlayCallback(Step& step, double from, double to, bool forward, bool inclusive);

  std::vector<Step> steps_;
  double length_ = 0;
  double lastStart_ = 0;     // where Join places its tween
  double head_ = 0;          // timeline time last shown
  int cycle_ = -1;           // cycle last shown; -1: none since the start
  bool freshCycle_ = false;  // the play head sits at the start of a cycle just begun
};

}  // namespace engine
