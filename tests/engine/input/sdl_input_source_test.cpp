/*
 * Feeds hand-built SDL events to the input source and checks the engine events that come out. Most
 * tests go through a helper that translates one event into a fresh list, so an empty list means
 * the event was dropped. The queue test instead pushes events to SDL and collects them with Poll.
 * Expected positions rest on the 200 by 100 screen set before each test.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/application.h"

namespace engine {
namespace {

class SdlInputSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetScreenSize(200, 100); }
  std::vector<InputEvent> Translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    source.Translate(e, out);
    return out;
  }
  SdlInputSource source;  // headless: no window, screen size from Application
};

TEST_F(SdlInputSourceTest, MouseBecomesPixelsWithYUp) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 0;  // top row
  // SDL counts rows down from the top and the engine counts them up from the bottom, so on a
  // screen 100 high row 0 becomes 100 - 1 - 0 = 99.
  auto out = Translate(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::PointerDown);
  EXPECT_EQ(out[0].pointer, PointerKind::Mouse);
  EXPECT_EQ(out[0].position, (Vector2{30, 99}));
  e.button.button = SDL_BUTTON_RIGHT;
  // SDL numbers the right button 3; the engine event carries 1.
  EXPECT_EQ(Translate(e)[0].button, 1);
  e.button.button = SDL_BUTTON_X1;  // buttons the game has no use for
  EXPECT_TRUE(Translate(e).empty());
}

TEST_F(SdlInputSourceTest, FingersAreTouchesAndTheirFakeMouseIsDropped) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 42;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 1.5f;  // off the bottom edge: kept on the screen
  auto out = Translate(finger);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].pointer, PointerKind::Finger);
  EXPECT_EQ(out[0].pointerId, 42);
  // Finger positions arrive as fractions of the window. Halfway across columns 0 to 199 is 99.5,
  // and 1.5 lies below the bottom edge, so y is held at 0, the lowest row.
  EXPECT_FLOAT_EQ(out[0].position.x, 99.5f);
  EXPECT_FLOAT_EQ(out[0].position.y, 0);

  SDL_Event fake{};
  fake.type = SDL_MOUSEBUTTONDOWN;
  // SDL gives this id to mouse events it makes up from touches. Letting them through would report
  // one tap twice, as a finger and as a mouse.
  fake.button.which = SDL_TOUCH_MOUSEID;
  fake.button.button = SDL_BUTTON_LEFT;
  EXPECT_TRUE(Translate(fake).empty());
  fake.type = SDL_MOUSEMOTION;
  fake.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(Translate(fake).empty());
}

TEST_F(SdlInputSourceTest, KeysWindowEventsAndQuit) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_k;
  ASSERT_EQ(Translate(key).size(), 1u);
  EXPECT_EQ(Translate(key)[0].key, KeyCode::K);
  key.key.repeat = 1;  // held-key repeats are not presses
  EXPECT_TRUE(Translate(key).empty());
  key.key.repeat = 0;
  key.key.keysym.sym = SDLK_CAPSLOCK;  // not a key the game reads
  EXPECT_TRUE(Translate(key).empty());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Translate(quit)[0].type, InputEventType::Quit);

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 320;
  resize.window.data2 = 480;
  auto out = Translate(resize);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].width, 320);
  EXPECT_EQ(out[0].height, 480);
  resize.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(Translate(resize)[0].type, InputEventType::FocusLost);
  resize.window.event = SDL_WINDOWEVENT_EXPOSED;  // a window that skips still frames redraws
  EXPECT_EQ(Translate(resize)[0].type, InputEventType::Exposed);
}

TEST_F(SdlInputSourceTest, PollDrainsTheQueueInOrder) {
  std::vector<InputEvent> drained;
  // SDL's queue is shared by the whole process, so leftovers would upset the exact count of two
  // below.
  source.Poll(drained);  // whatever SDL queued at start-up
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the same variable can be changed and pushed again.
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  std::vector<InputEvent> out;
  source.Poll(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEventType::KeyDown);
  EXPECT_EQ(out[1].type, InputEventType::KeyUp);
  // Emptied so that the last check sees only what the second Poll brings.
  out.clear();
  source.Poll(out);
  EXPECT_TRUE(out.empty());
}

TEST(KeyFromSdlTest, MapsLettersDigitsAndFunctionKeys) {
  // Both ends of the letter and digit ranges are checked, where an off-by-one in the mapping would
  // show.
  EXPECT_EQ(KeyFromSdl(SDLK_a), KeyCode::A);
  EXPECT_EQ(KeyFromSdl(SDLK_z), KeyCode::Z);
  EXPECT_EQ(KeyFromSdl(SDLK_0), KeyCode::Alpha0);
  EXPECT_EQ(KeyFromSdl(SDLK_9), KeyCode::Alpha9);
  EXPECT_EQ(KeyFromSdl(SDLK_F12), KeyCode::F12);
  EXPECT_EQ(KeyFromSdl(SDLK_ESCAPE), KeyCode::Escape);
  EXPECT_EQ(KeyFromSdl(SDLK_UNKNOWN), KeyCode::None);
}

}  // namespace
}  // namespace engine
