/*
 * Feeds scripted finger, mouse, key and window events through the input state a frame at a time
 * and checks what each frame reports. Script calls take the frame number first, and each step
 * polls the events due and advances the state with them, so the first step shows frame 0. Every
 * step returns the same state object, changed in place, so a frame's values have to be read before
 * the next step. The last test goes through the static Input functions instead, whose state is
 * shared across tests and is reset at both ends.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"

namespace engine {
namespace {

// Steps a script one frame at a time through its own input state.
class ScriptRun {
 public:
  // Only a reference is kept, so the script has to outlive the run.
  explicit ScriptRun(ScriptedInputSource& script) : script_(script) {}
  const InputState& Step() {
    // The list is reused between frames; without the clear, the previous frame's events would be
    // handed to the state a second time.
    events_.clear();
    script_.Poll(events_);
    state.Advance(events_);
    return state;
  }
  // Public so that a test can change settings before the first step, as the mouse test does.
  InputState state;

 private:
  ScriptedInputSource& script_;
  std::vector<InputEvent> events_;
};

TEST(InputStateTest, OneFingerGoesThroughEveryPhaseWithDeltas) {
  ScriptedInputSource script;
  // Frame 2 is left without an event on purpose: a finger that is down but silent should read as
  // Stationary.
  script.Press(0, {10, 20}).Move(1, {15, 20}).Move(3, {15, 30}).Release(4);
  ScriptRun run(script);
  struct Expect {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  const Expect frames[] = {
      {TouchPhase::Began, {10, 20}, {0, 0}},      {TouchPhase::Moved, {15, 20}, {5, 0}},
      {TouchPhase::Stationary, {15, 20}, {0, 0}}, {TouchPhase::Moved, {15, 30}, {0, 10}},
      {TouchPhase::Ended, {15, 30}, {0, 0}},
  };
  // A delta is the change since the previous frame, so it falls back to zero on the quiet frame
  // and on the release, which keeps the last position.
  for (size_t f = 0; f < std::size(frames); ++f) {
    const InputState& s = run.Step();
    ASSERT_EQ(s.touches().size(), 1u) << "frame " << f;
    EXPECT_EQ(s.touches()[0].phase, frames[f].phase) << "frame " << f;
    EXPECT_EQ(s.touches()[0].position, frames[f].position) << "frame " << f;
    EXPECT_EQ(s.touches()[0].deltaPosition, frames[f].delta) << "frame " << f;
    EXPECT_EQ(s.touches()[0].fingerId, 0);
  }
  // An ended touch is reported for one frame and then leaves the list.
  EXPECT_TRUE(run.Step().touches().empty());
  EXPECT_TRUE(script.finished());
}

TEST(InputStateTest, SeveralMovesInOneFrameAddUpAndATapInOneFrameIsNotLost) {
  ScriptedInputSource script;
  script.Press(0, {0, 0}).Move(1, {3, 0}).Move(1, {3, 4});
  script.Press(3, {50, 50}, 1).Release(3, 1);  // down and up between two frames
  ScriptRun run(script);
  run.Step();
  // Both moves belong to frame 1, so the delta runs from (0, 0) at frame 0 to the last position,
  // (3, 4), not just from the move before it.
  EXPECT_EQ(run.Step().touches()[0].deltaPosition, (Vector2{3, 4}));
  run.Step();
  const InputState& tapFrame = run.Step();
  ASSERT_EQ(tapFrame.touches().size(), 2u);
  EXPECT_EQ(tapFrame.touches()[1].phase, TouchPhase::Began);
  EXPECT_EQ(tapFrame.touches()[1].position, (Vector2{50, 50}));
  // The release came in the same frame as the press but is held back to this one, so a reader that
  // looks once a frame sees both Began and Ended. After that only the first finger is left.
  const InputState& after = run.Step();
  ASSERT_EQ(after.touches().size(), 2u);
  EXPECT_EQ(after.touches()[1].phase, TouchPhase::Ended);
  EXPECT_EQ(run.Step().touches().size(), 1u);
}

TEST(InputStateTest, FingerIdsAreTheLowestFreeAndReusedAfterLifting) {
  ScriptedInputSource script;
  // The last argument is the source's own finger number. The state maps 100, 200 and 300 to small
  // ids of its own.
  script.Press(0, {0, 0}, 100).Press(0, {5, 5}, 200).Release(1, 100).Press(3, {9, 9}, 300);
  ScriptRun run(script);
  const InputState& two = run.Step();
  ASSERT_EQ(two.touches().size(), 2u);
  EXPECT_EQ(two.touches()[0].fingerId, 0);
  EXPECT_EQ(two.touches()[1].fingerId, 1);
  run.Step();  // 100 lifts
  EXPECT_EQ(run.Step().touches().size(), 1u);
  const InputState& again = run.Step();
  ASSERT_EQ(again.touches().size(), 2u);
  // The new finger takes id 0 but stands second in the list, so the position in the list and the
  // finger id are not interchangeable.
  EXPECT_EQ(again.touches()[1].fingerId, 0);  // the freed number
  EXPECT_EQ(again.touches()[1].phase, TouchPhase::Began);
}

TEST(InputStateTest, MouseActsAsOneTouchUnlessTurnedOff) {
  for (bool mouseTouch : {true, false}) {
    ScriptedInputSource script;
    script.MousePress(0, {7, 8}).MouseMove(1, {9, 8}).MouseRelease(2).MouseMove(3, {1, 1});
    ScriptRun run(script);
    // Set before the first step, because the press arrives in frame 0.
    run.state.SetMouseActsAsTouch(mouseTouch);
    const InputState& down = run.Step();
    EXPECT_TRUE(down.mouseButtonDown(0));
    EXPECT_TRUE(down.mouseButtonHeld(0));
    EXPECT_EQ(down.touches().size(), mouseTouch ? 1u : 0u);
    const InputState& held = run.Step();
    EXPECT_FALSE(held.mouseButtonDown(0));
    EXPECT_TRUE(held.mouseButtonHeld(0));
    EXPECT_EQ(held.mousePosition(), (Vector2{9, 8}));
    if (mouseTouch) {
      EXPECT_EQ(held.touches()[0].phase, TouchPhase::Moved);
    }
    const InputState& up = run.Step();
    EXPECT_TRUE(up.mouseButtonUp(0));
    EXPECT_FALSE(up.mouseButtonHeld(0));
    if (mouseTouch) {
      EXPECT_EQ(up.touches()[0].phase, TouchPhase::Ended);
    }
    const InputState& hover = run.Step();  // moving with no button makes no touch
    EXPECT_TRUE(hover.touches().empty());
    EXPECT_EQ(hover.mousePosition(), (Vector2{1, 1}));
  }
}

TEST(InputStateTest, KeysAndRightButtonGoDownHeldUp) {
  ScriptedInputSource script;
  // The press in frame 1 comes with no release before it, like a key repeat, and must not count as
  // going down again.
  script.KeyPress(0, KeyCode::K).KeyPress(1, KeyCode::K).KeyRelease(2, KeyCode::K);
  script.MousePress(0, {1, 1}, 1).MouseRelease(1, 1);
  ScriptRun run(script);
  const InputState& f0 = run.Step();
  EXPECT_TRUE(f0.keyDown(KeyCode::K));
  EXPECT_TRUE(f0.keyHeld(KeyCode::K));
  EXPECT_FALSE(f0.keyHeld(KeyCode::J));
  EXPECT_TRUE(f0.mouseButtonDown(1));
  EXPECT_TRUE(f0.touches().empty());  // only the left button is a touch
  const InputState& f1 = run.Step();
  EXPECT_FALSE(f1.keyDown(KeyCode::K));  // a second press while held is no new press
  EXPECT_TRUE(f1.keyHeld(KeyCode::K));
  EXPECT_TRUE(f1.mouseButtonUp(1));
  const InputState& f2 = run.Step();
  EXPECT_TRUE(f2.keyUp(KeyCode::K));
  EXPECT_FALSE(f2.keyHeld(KeyCode::K));
  EXPECT_FALSE(run.Step().keyUp(KeyCode::K));
  // Out-of-range keys and buttons read as not pressed.
  EXPECT_FALSE(f2.keyHeld(KeyCode::None));
  // The step above has already moved the shared state on a frame, so f2 no longer shows frame 2.
  // These reads don't depend on the frame, only on the index being outside the valid range.
  EXPECT_FALSE(f2.keyHeld(KeyCode::Count));
  EXPECT_FALSE(f2.mouseButtonHeld(7));
  EXPECT_FALSE(f2.mouseButtonHeld(-1));
}

TEST(InputStateTest, LosingFocusCancelsTouchesAndReleasesKeys) {
  ScriptedInputSource script;
  // The finger and the left mouse button each make a touch, so two touches are cancelled when
  // focus goes.
  script.Press(0, {1, 1}).KeyPress(0, KeyCode::Space).MousePress(0, {2, 2}).FocusLost(1);
  script.Release(2).KeyRelease(2, KeyCode::Space);  // arrive after the cancel: ignored
  script.Quit(2).Resize(2, 300, 400);
  ScriptRun run(script);
  run.Step();
  const InputState& lost = run.Step();
  ASSERT_EQ(lost.touches().size(), 2u);
  for (const Touch& t : lost.touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(lost.keyUp(KeyCode::Space));
  EXPECT_TRUE(lost.mouseButtonUp(0));
  const InputState& after = run.Step();
  EXPECT_TRUE(after.touches().empty());
  // The key already went up when focus was lost, so its late release must not be reported as a
  // second one.
  EXPECT_FALSE(after.keyUp(KeyCode::Space));
  EXPECT_TRUE(after.quitRequested());
  ASSERT_TRUE(after.resized().has_value());
  // The size is held as width then height, so index 1 is the 400.
  EXPECT_EQ((*after.resized())[1], 400);
  // A quit request is reported for one frame only, so the loop has to look at it every frame.
  EXPECT_FALSE(run.Step().quitRequested());
}

TEST(InputStateTest, DragScriptPlaysEvenStepsThenLifts) {
  ScriptedInputSource script;
  script.Drag(0, {0, 0}, {100, 50}, 4, 2);
  ScriptRun run(script);
  std::vector<Vector2> positions;
  std::vector<TouchPhase> phases;
  // Six frames cover the press, the four moves and the release. After two of the four steps the
  // finger is half way, at (50, 25).
  for (int f = 0; f < 6; ++f) {
    const InputState& s = run.Step();
    ASSERT_EQ(s.touches().size(), 1u);
    positions.push_back(s.touches()[0].position);
    phases.push_back(s.touches()[0].phase);
  }
  EXPECT_EQ(positions[2], (Vector2{50, 25}));
  EXPECT_EQ(positions[5], (Vector2{100, 50}));
  EXPECT_EQ(phases.front(), TouchPhase::Began);
  EXPECT_EQ(phases[4], TouchPhase::Moved);
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
}

TEST(InputFacadeTest, ReadsTheFrameTheLoopStartedAndRefusesBadIndices) {
  // State left by an earlier test would otherwise add to the counts below.
  Input::Reset();
  ScriptedInputSource script;
  script.Press(0, {4, 5}).Press(0, {6, 7}, 1).KeyPress(0, KeyCode::K);
  Input::BeginFrame(script);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{6, 7}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
  LogCapture log;
  // Two touches are down, so index 2 is one past the end. It gives back a default touch and logs
  // one line instead of failing.
  const Touch none = Input::GetTouch(2);
  EXPECT_EQ(none.position, (Vector2{}));
  EXPECT_EQ(log.lines().size(), 1u);
  // The script has nothing for this frame, so the press is no longer new but the key, never
  // released, is still held.
  Input::BeginFrame(script);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::K));
  EXPECT_TRUE(Input::GetKey(KeyCode::K));
  // Reset forgets the held key and both touches even though no release ever arrived.
  Input::Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::K));
}

}  // namespace
}  // namespace engine
