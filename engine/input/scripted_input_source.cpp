/*
 * Builds a timetable of input events keyed by frame number and plays it back, one frame per Poll.
 * The scripting calls go through Add and return the source itself, so a whole scene can be
 * chained. Finger and mouse calls also remember the latest position, which a later release or
 * cancel reuses. Those positions follow the order of the calls, not the frame numbers, so a Move
 * has to be written before the Release that should happen at its place.
 */
#include "engine/input/scripted_input_source.h"

namespace engine {
namespace {
InputEvent Finger(InputEventType type, int finger, Vector2 position) {
  InputEvent e;
  e.type = type;
  e.pointer = PointerKind::Finger;
  e.pointerId = finger;
  e.position = position;
  return e;
}
InputEvent Mouse(InputEventType type, int button, Vector2 position) {
  InputEvent e;
  e.type = type;
  e.pointer = PointerKind::Mouse;
  e.button = button;
  e.position = position;
  return e;
}
}  // namespace

ScriptedInputSource& ScriptedInputSource::Add(int frame, const InputEvent& event) {
  // Frames can be scripted in any order, but an event added for a frame that Poll has already
  // passed is not played.
  script_.emplace(frame, event);
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Press(int frame, Vector2 position, int finger) {
  lastFingerPosition_[finger] = position;
  return Add(frame, Finger(InputEventType::PointerDown, finger, position));
}

ScriptedInputSource& ScriptedInputSource::Move(int frame, Vector2 position, int finger) {
  lastFingerPosition_[finger] = position;
  return Add(frame, Finger(InputEventType::PointerMove, finger, position));
}

ScriptedInputSource& ScriptedInputSource::Release(int frame, int finger) {
  // A finger with no earlier Press or Move gets a default entry here, so it lifts at (0, 0).
  return Add(frame, Finger(InputEventType::PointerUp, finger, lastFingerPosition_[finger]));
}

ScriptedInputSource& ScriptedInputSource::Cancel(int frame, int finger) {
  return Add(frame, Finger(InputEventType::PointerCancel, finger, lastFingerPosition_[finger]));
}

ScriptedInputSource& ScriptedInputSource::Drag(int startFrame, Vector2 from, Vector2 to,
                                               int moveFrames, int finger) {
  Press(startFrame, from, finger);
  for (int i = 1; i <= moveFrames; ++i) {
    // From x = 0 to x = 10 with 4 moves starting at frame 5, the finger stands at 2.5, 5, 7.5 and
    // 10 on frames 6 to 9 and lifts on frame 10. The cast avoids integer division.
    Move(startFrame + i, Vector2::Lerp(from, to, static_cast<float>(i) / moveFrames), finger);
  }
  return Release(startFrame + moveFrames + 1, finger);
}

ScriptedInputSource& ScriptedInputSource::MousePress(int frame, Vector2 position, int button) {
  lastMousePosition_ = position;
  return Add(frame, Mouse(InputEventType::PointerDown, button, position));
}

ScriptedInputSource& ScriptedInputSource::MouseMove(int frame, Vector2 position) {
  lastMousePosition_ = position;
  return Add(frame, Mouse(InputEventType::PointerMove, 0, position));
}

ScriptedInputSource& ScriptedInputSource::MouseRelease(int frame, int button) {
  return Add(frame, Mouse(InputEventType::PointerUp, button, lastMousePosition_));
}

ScriptedInputSource& ScriptedInputSource::Tap(int frame, Vector2 position) {
  MousePress(frame, position);
  return MouseRelease(frame + 1);
}

ScriptedInputSource& ScriptedInputSource::KeyPress(int frame, KeyCode key) {
  InputEvent e;
  e.type = InputEventType::KeyDown;
  e.key = key;
  return Add(frame, e);
}

ScriptedInputSource& ScriptedInputSource::KeyRelease(int frame, KeyCode key) {
  InputEvent e;
  e.type = InputEventType::KeyUp;
  e.key = key;
  return Add(frame, e);
}

ScriptedInputSource& ScriptedInputSource::Quit(int frame) {
  InputEvent e;
  e.type = InputEventType::Quit;
  return Add(frame, e);
}

ScriptedInputSource& ScriptedInputSource::Resize(int frame, int width, int height) {
  InputEvent e;
  e.type = InputEventType::Resize;
  e.width = width;
  e.height = height;
  return Add(frame, e);
}

ScriptedInputSource& ScriptedInputSource::FocusLost(int frame) {
  InputEvent e;
  e.type = InputEventType::FocusLost;
  return Add(frame, e);
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
  auto [begin, end] = script_.equal_range(frame_);
  for (auto it = begin; it != end; ++it) out.push_back(it->second);
  // Counts quiet frames too, so gaps in the script pass as polls that add nothing.
  ++frame_;
}

}  // namespace engine
