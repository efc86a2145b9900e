/*
 * Turns elapsed time into a cycle number and a progress within it, and hands both to the concrete
 * tween's ApplyCycle. Advance spends the delay first and then steps through GotoPosition, which a
 * sequence also calls directly for its nested tweens. User callbacks can run inside these calls
 * and end the tween, so the dead flag is checked again before going on.
 */
#include "engine/tween/tween_core.h"

#include <cmath>
#include <limits>

#include "engine/tween/sequence_tween.h"

namespace engine {

TweenCore* TweenCore::root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return t;
}

double TweenCore::playLength() const {
  double cycle = cycleDuration();
  return loops < 0 ? cycle : cycle * loops;
}

bool TweenCore::Advance(float dt) {
  if (dead) return false;
  if (paused) return true;
  double step = dt;
  if (!pastDelay_) {
    delayElapsed_ += step;
    if (delayElapsed_ < delay) return true;
    // Time left over from the delay goes into the first cycle: with a delay of 0.5, reaching 0.52
    // starts the tween at 0.02.
    step = delayElapsed_ - delay;
    pastDelay_ = true;
  }
  bool finished = GotoPosition(position_ + step);
  return !finished && !dead;
}

void TweenCore::Start() {
  started = true;
  Begin();
  if (onStart) onStart();
}

bool TweenCore::GotoPosition(double position) {
  if (!started) Start();
  if (dead) return true;
  position_ = position < 0 ? 0 : position;
  const double cycle = cycleDuration();
  const bool finite = loops >= 0;
  int loop = 0;
  float progress = 1;
  bool finished = false;
  if (cycle <= 0) {
    // Kept apart because the division below needs a positive cycle. A finite tween lands on its
    // last loop's end at once; an endless one never reports that it has finished.
    loop = finite ? loops - 1 : 0;
    finished = finite;
  } else if (finite && position_ >= cycle * loops) {
    loop = loops - 1;
    finished = true;
  } else {
    double whole = std::floor(position_ / cycle);
    loop = whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(whole);
    // With a cycle of 2 and a position of 5, whole is 2 and progress is (5 - 4) / 2 = 0.5.
    progress = static_cast<float>((position_ - whole * cycle) / cycle);
  }
  // A step that leaves a cycle first shows that cycle's end (sequences fire what lies there).
  if (renderedLoop_ >= 0 && loop > renderedLoop_) {
    RenderCycle(1, renderedLoop_);
    if (dead) return true;
  }
  renderedLoop_ = loop;
  RenderCycle(progress, loop);
  if (dead) return true;
  if (onUpdate) onUpdate();
  return finished;
}

void TweenCore::RenderCycle(float progress, int loop) {
  const bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
  ApplyCycle(forward ? progress : 1 - progress, loop, forward);
}

void TweenCore::RenderEnd() {
  if (dead) return;
  pastDelay_ = true;
  if (loops >= 0) {
    GotoPosition(playLength());
    return;
  }
  if (!started) Start();
  if (dead) return;
  int loop = renderedLoop_ < 0 ? 0 : renderedLoop_;
  RenderCycle(1, loop);
  if (!dead && onUpdate) onUpdate();
}

void TweenCore::Rewind() {
  position_ = 0;
  delayElapsed_ = 0;
  pastDelay_ = false;
  renderedLoop_ = -1;
  if (started && !dead) OnRewind();
}

}  // namespace engine
