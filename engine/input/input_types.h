#pragma once
// Values of the input layer. Positions are screen pixels with y growing upward from the
// bottom-left corner, as the game's screen space has it.
#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // small number, the lowest free one when the touch began
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
};

// The keys the game and its debug shortcuts read.
enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  LeftControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

enum class PointerKind { Mouse, Finger };

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  PointerCancel,
  KeyDown,
  KeyUp,
  Quit,
  Resize,
  FocusLost,
  Exposed  // the window must be drawn again (its pixels were lost)
};

// One raw happening from a source, in the order it happened.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  PointerKind pointer = PointerKind::Mouse;
  int64_t pointerId = 0;  // the device's finger id (fingers only)
  int button = 0;         // mouse button (mouse only)
  Vector2 position;
  KeyCode key = KeyCode::None;
  int width = 0, height = 0;  // Resize: new size in pixels
};

}  // namespace engine
