#pragma once
// Turns each frame's raw events into what the game reads: touches with phases and deltas,
// mouse buttons and keys that went down, are held, or went up this frame.
//
// A touch (or press) that begins and ends within one frame is still seen: it is Began in
// that frame and Ended in the next, so a quick tap never goes missing.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/input/input_types.h"

namespace engine {

class InputState {
 public:
  // Starts a new frame and applies its events.
  void Advance(std::span<const InputEvent> events);
  void Reset();

  // The mouse's left button also acts as one touch (on by default).
  void SetMouseActsAsTouch(bool on) { mouseActsAsTouch_ = on; }
  bool mouseActsAsTouch() const { return mouseActsAsTouch_; }

  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }
  bool mouseButtonDown(int button) const { return InRange(button) && mouseDown_[button]; }
  bool mouseButtonHeld(int button) const { return InRange(button) && mouseHeld_[button]; }
  bool mouseButtonUp(int button) const { return InRange(button) && mouseUp_[button]; }
  bool keyDown(KeyCode key) const { return KeyIndex(key) && keyDown_[*KeyIndex(key)]; }
  bool keyHeld(KeyCode key) const { return KeyIndex(key) && keyHeld_[*KeyIndex(key)]; }
  bool keyUp(KeyCode key) const { return KeyIndex(key) && keyUp_[*KeyIndex(key)]; }
  bool quitRequested() const { return quit_; }
  // The new size when the window was resized this frame.
  std::optional<std::array<int, 2>> resized() const { return resized_; }
  // The window asked this frame to be drawn again.
  bool exposed() const { return exposed_; }

 private:
  struct Tracked {
    Touch touch;
    PointerKind kind;
    int64_t deviceId;
    Vector2 frameStart;  // position at the start of this frame, for the delta
    bool endPending = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
  };
  static constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
  static bool InRange(int button) { return button >= 0 && button < kMouseButtonCount; }
  static std::optional<size_t> KeyIndex(KeyCode key) {
    const int k = static_cast<int>(key);
    if (k <= 0 || k >= kKeyCount) return std::nullopt;
    return static_cast<size_t>(k);
  }
  Tracked* FindLive(PointerKind kind, int64_t deviceId);
  void Begin(PointerKind kind, int64_t deviceId, Vector2 position);
  void MoveTo(PointerKind kind, int64_t deviceId, Vector2 position);
  void Finish(PointerKind kind, int64_t deviceId, Vector2 position, TouchPhase phase);
  void Apply(const InputEvent& e);
  void ReleaseEverything();
  void Publish();

  bool mouseActsAsTouch_ = true;
  std::vector<Tracked> tracked_;
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
  std::array<bool, kMouseButtonCount> mouseDown_{}, mouseHeld_{}, mouseUp_{};
  std::array<bool, kKeyCount> keyDown_{}, keyHeld_{}, keyUp_{};
  bool quit_ = false;
  std::optional<std::array<int, 2>> resized_;
  bool exposed_ = false;
};

}  // namespace engine
