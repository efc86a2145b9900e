#pragma once
// Input for tests, written as a script of what happens at which frame. The first Poll is
// frame 0. Fingers are touches; the mouse is the desktop pointer (also touch 0 when the
// input state lets the mouse act as a touch).
#include <map>
#include <vector>

#include "engine/input/input_source.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  ScriptedInputSource& Press(int frame, Vector2 position, int finger = 0);
  ScriptedInputSource& Move(int frame, Vector2 position, int finger = 0);
  // At the finger's last scripted position.
  ScriptedInputSource& Release(int frame, int finger = 0);
  ScriptedInputSource& Cancel(int frame, int finger = 0);
  // Press at `startFrame`, even steps on each following frame, release after arriving.
  ScriptedInputSource& Drag(int startFrame, Vector2 from, Vector2 to, int moveFrames,
                            int finger = 0);

  ScriptedInputSource& MousePress(int frame, Vector2 position, int button = 0);
  ScriptedInputSource& MouseMove(int frame, Vector2 position);
  ScriptedInputSource& MouseRelease(int frame, int button = 0);
  // Mouse press at `frame`, release on the next frame.
  ScriptedInputSource& Tap(int frame, Vector2 position);

  ScriptedInputSource& KeyPress(int frame, KeyCode key);
  ScriptedInputSource& KeyRelease(int frame, KeyCode key);
  ScriptedInputSource& Quit(int frame);
  ScriptedInputSource& Resize(int frame, int width, int height);
  ScriptedInputSource& FocusLost(int frame);
  ScriptedInputSource& Add(int frame, const InputEvent& event);

  void Poll(std::vector<InputEvent>& out) override;
  // The frame the next Poll will play.
  int frame() const { return frame_; }
  bool finished() const { return script_.empty() || script_.rbegin()->first < frame_; }

 private:
  std::multimap<int, InputEvent> script_;  // insertion order kept within a frame
  std::map<int, Vector2> lastFingerPosition_;
  Vector2 lastMousePosition_;
  int frame_ = 0;
};

}  // namespace engine
