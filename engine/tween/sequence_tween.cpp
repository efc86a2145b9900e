#include "engine/tween/sequence_tween.h"

#include <algorithm>
#include <utility>

namespace engine {

SequenceTween::SequenceTween() {
  // A whole timeline is not eased unless asked: its steps carry their own eases.
  ease = Ease::Linear;
}

void SequenceTween::Place(double at, TweenCore* tween) {
  Step s;
  s.at = at < 0 ? 0 : at;
  s.tween = tween;
  s.length = tween->fullLength();
  steps_.push_back(std::move(s));
  length_ = std::max(length_, steps_.back().at + steps_.back().length);
  lastStart_ = steps_.back().at;
}

void SequenceTween::Append(TweenCore* tween) {
  Place(length_, tween);
}
void SequenceTween::Join(TweenCore* tween) {
  Place(lastStart_, tween);
}
void SequenceTween::Insert(float at, TweenCore* tween) {
  Place(at, tween);
}
void SequenceTween::AppendInterval(float seconds) {
  if (seconds > 0) length_ += seconds;
}
void SequenceTween::PrependInterval(float seconds) {
  if (seconds <= 0) return;
  for (Step& s : steps_) s.at += seconds;
  length_ += seconds;
  lastStart_ += seconds;
}
void SequenceTween::AppendCallback(std::function<void()> fn) {
  InsertCallback(static_cast<float>(length_), std::move(fn));
}
void SequenceTween::InsertCallback(float at, std::function<void()> fn) {
  Step s;
  s.at = at < 0 ? 0 : at;
  s.callback = std::move(fn);
  length_ = std::max(length_, s.at);
  steps_.push_back(std::move(s));
}

void SequenceTween::RewindSteps() {
  // Last to first, so that where steps share a property the earliest step's start shows.
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    it->lastTime = -1;
    it->completedThisCycle = false;
    if (it->tween && it->tween->started && !it->tween->targetDead()) it->tween->Rewind();
    if (dead) return;
  }
}

void SequenceTween::OnRewind() {
  RewindSteps();
  cycle_ = -1;
  head_ = 0;
}

void SequenceTween::ApplyCycle(float progress, int loop, bool forward) {
  double time = std::clamp(static_cast<double>(EaseAt(progress)) * length_, 0.0, length_);
  if (loop != cycle_) {
    const bool first = cycle_ < 0;
    cycle_ = loop;
    head_ = forward ? 0 : length_;
    for (Step& s : steps_) s.completedThisCycle = false;
    // A yoyo turn plays back from where it is; other loops start over from the start state.
    freshCycle_ = first || loopType != LoopType::Yoyo;
    if (!first && loopType != LoopType::Yoyo) RewindSteps();
    if (dead) return;
  }
  const double previous = head_;
  for (Step& s : steps_) {
    if (s.tween)
      PlayTween(s, time, forward);
    else
      PlayCallback(s, previous, time, forward, freshCycle_);
    if (dead) return;
  }
  head_ = time;
  freshCycle_ = false;
}

void SequenceTween::PlayCallback(Step& s, double from, double to, bool forward, bool inclusive) {
  bool passed = forward ? (inclusive ? s.at >= from : s.at > from) && s.at <= to
                        : (inclusive ? s.at <= from : s.at < from) && s.at >= to;
  if (passed && s.callback) s.callback();
}

void SequenceTween::PlayTween(Step& s, double time, bool forward) {
  TweenCore* t = s.tween;
  if (!t->started && time < s.at) return;  // not reached yet
  double local = std::clamp(time - s.at, 0.0, s.length);
  if (local == s.lastTime) return;
  s.lastTime = local;
  if (t->targetDead()) return;  // its object is gone; the rest of the timeline goes on
  double inner = local - t->delay;
  if (inner < 0) {
    // Inside its own delay: nothing yet, or its start state when playing back over it.
    if (t->started) t->Rewind();
    return;
  }
  bool finished = t->GotoPosition(inner);
  if (finished && forward && !s.completedThisCycle && !dead) {
    s.completedThisCycle = true;
    if (t->onComplete) t->onComplete();
  }
}

}  // namespace engine
