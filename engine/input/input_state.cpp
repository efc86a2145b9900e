/*
 * Folds a frame's events into touches, buttons and keys. Advance first retires ended touches and
 * clears the one-frame flags, then applies the events in order, and last publishes. The working
 * list tracked_ also holds device ids and delayed endings; Publish copies just the touches into
 * the list that readers see, so event handling must be finished before it runs.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace engine {
namespace {
bool Live(TouchPhase p) {
  return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}
}  // namespace

void InputState::Reset() {
  const bool mouseTouch = mouseActsAsTouch_;
  *this = InputState();
  mouseActsAsTouch_ = mouseTouch;
}

// A touch waiting to end counts as gone here, so press, release, press in one frame makes two
// touches instead of moving the first.
InputState::Tracked* InputState::FindLive(PointerKind kind, int64_t deviceId) {
  for (Tracked& t : tracked_) {
    if (t.kind == kind && t.deviceId == deviceId && Live(t.touch.phase) && !t.endPending) return &t;
  }
  return nullptr;
}

void InputState::Begin(PointerKind kind, int64_t deviceId, Vector2 position) {
  if (FindLive(kind, deviceId)) return MoveTo(kind, deviceId, position);  // a repeated press
  int id = 0;
  // Ended touches stay in the list until the next Advance and still hold their id. With 0 and 2
  // taken, the search stops at 1.
  while (std::any_of(tracked_.begin(), tracked_.end(),
                     [&](const Tracked& t) { return t.touch.fingerId == id; })) {
    ++id;
  }
  Tracked t{{id, TouchPhase::Began, position, {}}, kind, deviceId, position};
  tracked_.push_back(t);
}

void InputState::MoveTo(PointerKind kind, int64_t deviceId, Vector2 position) {
  Tracked* t = FindLive(kind, deviceId);
  if (!t) return;
  t->touch.position = position;
  if (t->touch.phase == TouchPhase::Began) {
    t->frameStart = position;  // a new touch reports no movement in its first frame
    return;
  }
  // Measured from the frame's start, so several moves give the net travel: x going from 10 to 12
  // to 15 gives 5, and going back to 10 gives 0 and Stationary.
  t->touch.deltaPosition = position - t->frameStart;
  t->touch.phase = t->touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

void InputState::Finish(PointerKind kind, int64_t deviceId, Vector2 position, TouchPhase phase) {
  Tracked* t = FindLive(kind, deviceId);
  if (!t) return;
  // Moving first puts the last bit of travel into the delta. It also sets the phase, so the final
  // phase has to be written after it.
  MoveTo(kind, deviceId, position);
  if (t->touch.phase == TouchPhase::Began) {
    t->endPending = true;  // shown as Began now, as ended next frame
    t->pendingPhase = phase;
  } else {
    t->touch.phase = phase;
  }
}

// Lets go of all pointers, buttons and keys, because their release events may never arrive once
// focus is gone. A touch begun this frame still shows Began first and turns Canceled in the next.
void InputState::ReleaseEverything() {
  for (Tracked& t : tracked_) {
    if (!Live(t.touch.phase) || t.endPending) continue;
    if (t.touch.phase == TouchPhase::Began) {
      t.endPending = true;
      t.pendingPhase = TouchPhase::Canceled;
    } else {
      t.touch.phase = TouchPhase::Canceled;
      t.touch.deltaPosition = {};
    }
  }
  for (int b = 0; b < kMouseButtonCount; ++b) {
    if (mouseHeld_[static_cast<size_t>(b)]) mouseUp_[static_cast<size_t>(b)] = true;
    mouseHeld_[static_cast<size_t>(b)] = false;
  }
  for (size_t k = 0; k < keyHeld_.size(); ++k) {
    if (keyHeld_[k]) keyUp_[k] = true;
    keyHeld_[k] = false;
  }
}

void InputState::Apply(const InputEvent& e) {
  const bool mouse = e.pointer == PointerKind::Mouse;
  switch (e.type) {
    case InputEventType::PointerDown:
      if (mouse) {
        mousePosition_ = e.position;
        if (!InRange(e.button)) return;
        const size_t b = static_cast<size_t>(e.button);
        // A press is the change from released to held, so a repeated down event reports nothing
        // new.
        if (!mouseHeld_[b]) mouseDown_[b] = true;
        mouseHeld_[b] = true;
        if (e.button == 0 && mouseActsAsTouch_) Begin(PointerKind::Mouse, 0, e.position);
      } else {
        Begin(PointerKind::Finger, e.pointerId, e.position);
      }
      return;
    case InputEventType::PointerMove:
      if (mouse) mousePosition_ = e.position;
      MoveTo(e.pointer, mouse ? 0 : e.pointerId, e.position);
      return;
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel: {
      const TouchPhase phase =
          e.type == InputEventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (mouse) {
        mousePosition_ = e.position;
        if (!InRange(e.button)) return;
        const size_t b = static_cast<size_t>(e.button);
        if (mouseHeld_[b]) mouseUp_[b] = true;
        mouseHeld_[b] = false;
        // Does not ask mouseActsAsTouch_: a touch begun before the setting was turned off must
        // still end.
        if (e.button == 0) Finish(PointerKind::Mouse, 0, e.position, phase);
      } else {
        Finish(PointerKind::Finger, e.pointerId, e.position, phase);
      }
      return;
    }
    case InputEventType::KeyDown:
      if (auto k = KeyIndex(e.key)) {
        if (!keyHeld_[*k]) keyDown_[*k] = true;
        keyHeld_[*k] = true;
      }
      return;
    case InputEventType::KeyUp:
      if (auto k = KeyIndex(e.key)) {
        if (keyHeld_[*k]) keyUp_[*k] = true;
        keyHeld_[*k] = false;
      }
      return;
    case InputEventType::Quit:
      quit_ = true;
      return;
    case InputEventType::Resize:
      if (e.width > 0 && e.height > 0) resized_ = std::array<int, 2>{e.width, e.height};
      return;
    case InputEventType::FocusLost:
      ReleaseEverything();
      return;
    case InputEventType::Exposed:
      exposed_ = true;
      return;
  }
}

void InputState::Advance(std::span<const InputEvent> events) {
  // Touches that ended last frame are gone; the rest start the frame still.
  std::erase_if(tracked_, [](const Tracked& t) { return !Live(t.touch.phase); });
  for (Tracked& t : tracked_) {
    t.touch.deltaPosition = {};
    t.frameStart = t.touch.position;
    if (t.endPending) {
      t.touch.phase = t.pendingPhase;
      t.endPending = false;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
  // The held arrays are left alone here, since they carry over from frame to frame.
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  quit_ = false;
  resized_.reset();
  exposed_ = false;
  for (const InputEvent& e : events) Apply(e);
  Publish();
}

void InputState::Publish() {
  touches_.clear();
  for (const Tracked& t : tracked_) touches_.push_back(t.touch);
}

}  // namespace engine
