#pragma once
// The game's view of this frame's input. The frame loop calls BeginFrame once per frame,
// before anything reads it; everything else only reads.
#include <array>
#include <optional>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/input_state.h"

namespace engine {

class Input {
 public:
  static void BeginFrame(InputSource& source);
  // Forgets all touches, buttons and keys (between tests, or on a scene reset).
  static void Reset();

  static int touchCount();
  // A default touch (after one log line) when `index` is out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  static Vector2 mousePosition();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // The window was asked to close this frame.
  static bool quitRequested();
  static std::optional<std::array<int, 2>> resized();
  static bool exposed();

  static void SetMouseActsAsTouch(bool on);
  static InputState& state();
};

}  // namespace engine
