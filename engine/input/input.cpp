/*
 * Gives static access to one process-wide InputState, so game code can ask about input without
 * holding an object. BeginFrame is the step that feeds it: raw events go from the source into a
 * reused buffer and from there into the state. The queries forward to that same state, so they
 * answer for the frame BeginFrame last advanced to.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {
std::vector<InputEvent>& FrameEvents() {
  static std::vector<InputEvent> events;
  return events;
}
}  // namespace

InputState& Input::state() {
  static InputState state;
  return state;
}

void Input::BeginFrame(InputSource& source) {
  std::vector<InputEvent>& events = FrameEvents();
  // Poll appends, so without this clear the previous frame's events would be applied again.
  events.clear();
  source.Poll(events);
  state().Advance(events);
}

void Input::Reset() {
  state().Reset();
}

int Input::touchCount() {
  return static_cast<int>(state().touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = state().touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input: touch " + std::to_string(index) + " asked for, but there are " +
               std::to_string(touches.size()));
    return {};
  }
  return touches[static_cast<size_t>(index)];
}

// The reference is to the state's own list, which the next BeginFrame refills; copy a touch to
// keep it across frames.
const std::vector<Touch>& Input::touches() {
  return state().touches();
}
Vector2 Input::mousePosition() {
  return state().mousePosition();
}
bool Input::GetMouseButtonDown(int button) {
  return state().mouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
  return state().mouseButtonHeld(button);
}
bool Input::GetMouseButtonUp(int button) {
  return state().mouseButtonUp(button);
}
bool Input::GetKeyDown(KeyCode key) {
  return state().keyDown(key);
}
bool Input::GetKey(KeyCode key) {
  return state().keyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return state().keyUp(key);
}
bool Input::quitRequested() {
  return state().quitRequested();
}
std::optional<std::array<int, 2>> Input::resized() {
  return state().resized();
}
bool Input::exposed() {
  return state().exposed();
}
void Input::SetMouseActsAsTouch(bool on) {
  state().SetMouseActsAsTouch(on);
}

}  // namespace engine
