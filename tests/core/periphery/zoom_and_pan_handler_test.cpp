/*
 * Drives pinch zoom and one-finger panning through scripted input and checks the scale and
 * position the content root ends up with. Tests queue touches at frame numbers in the shared
 * script, and Play then feeds them to the handler frame by frame, so a gesture has to be queued
 * before its frames are played. Several gestures can follow each other in one test, because script
 * and content carry on from where they stand.
 */
#include "core/periphery/zoom_and_pan_handler.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"

using namespace engine;

namespace {

// A phone-sized screen, a camera showing 100 world units of height (19.2 pixels per unit) and
// a content root at the origin. Touches go through the input layer from a script.
class ZoomAndPanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetScreenSize(1080, 1920);
    // Saved before it is changed, because the platform is global and TearDown has to put it back.
    previousPlatform = Application::platform();
    Application::SetPlatform(RuntimePlatform::Android);
    Input::Reset();
    // Stays on in the desktop test as well, so the mouse being ignored there is not owed to this
    // switch.
    Input::SetMouseActsAsTouch(true);
    GameObject* camObj = GameObject::Create("camera");
    camObj->transform()->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    // The size is half the visible height, so 50 gives 100 units, and 1920 / 100 gives the 19.2
    // pixels per unit.
    cam->orthographicSize = 50;
    content = GameObject::Create("content")->transform();
    handler = GameObject::Create("handler")->AddComponent<ZoomAndPanHandler>();
    handler->contentRoot = content;
    handler->cam = cam;
  }
  void TearDown() override {
    Application::SetPlatform(previousPlatform);
    Input::Reset();
  }
  // Input is read before the world steps, so the handler works with the touches of the same frame.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      Input::BeginFrame(script);
      world.Step(1.0f / 60);
    }
  }
  float PixelsPerUnit() const { return cam->pixelsPerUnit(); }

  RuntimePlatform previousPlatform = RuntimePlatform::Headless;
  World world;
  ScriptedInputSource script;
  Camera* cam = nullptr;
  Transform* content = nullptr;
  ZoomAndPanHandler* handler = nullptr;
  const Vector2 centre{540, 960};
};

TEST_F(ZoomAndPanTest, PinchTable) {
  struct Case {
    float startScale;
    float spread;  // pixels the two fingers move apart (negative: together)
    float scale;
  };
  // Each pixel of spread changes the scale by 0.01, held between 0.5 and 3: 1 with 50 pixels gives
  // 1.5, 1 with 300 would give 4 and stops at 3, and 1 with -200 would give -1 and stops at 0.5.
  const Case cases[] = {{1, 100, 2},  {1, 300, 3},     {1, 50, 1.5f},
                        {2, -100, 1}, {1, -200, 0.5f}, {3, 500, 3}};
  for (const Case& c : cases) {
    content->SetLocalScale({c.startScale, c.startScale, c.startScale});
    // Counted from the script's present frame, since earlier cases have used up frames. The
    // gesture takes frames f to f + 3 and Play(5) runs one more, so no finger is still down when
    // the next case begins.
    const int f = script.frame();
    script.Press(f, centre - Vector2{100, 0}, 0).Press(f, centre + Vector2{100, 0}, 1);
    // The left finger rests and the right one covers the spread in two halves, so the scale also
    // has to add up over frames.
    script.Move(f + 1, centre + Vector2{100 + c.spread / 2, 0}, 1);
    script.Move(f + 2, centre + Vector2{100 + c.spread, 0}, 1);
    script.Release(f + 3, 0).Release(f + 3, 1);
    Play(5);
    EXPECT_NEAR(content->localScale().x, c.scale, 1e-4f) << c.startScale << " " << c.spread;
    EXPECT_FLOAT_EQ(content->localScale().y, content->localScale().x) << "uniform";
  }
}

TEST_F(ZoomAndPanTest, PanFollowsTheFingerWithinLimitsThatGrowWithScale) {
  struct Case {
    float scale;
    float dragUnits;  // to the right, in world units
    float x;
  };
  // The limit is 10 units times the scale: at scale 1 a drag of 15 stops at 10, while at scale 2 a
  // drag of 18 passes and 25 stops at 20, on either side.
  const Case cases[] = {{1, 4, 4}, {1, 15, 10}, {2, 18, 18}, {2, 25, 20}, {2, -25, -20}};
  for (const Case& c : cases) {
    content->SetLocalScale({c.scale, c.scale, c.scale});
    content->SetPosition({0, 0, 3});
    const Vector2 to = centre + Vector2{c.dragUnits * PixelsPerUnit(), 0};
    script.Drag(script.frame(), centre, to, 4);
    Play(7);
    EXPECT_NEAR(content->position().x, c.x, 1e-3f) << c.scale << " " << c.dragUnits;
    EXPECT_NEAR(content->position().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(content->position().z, 3) << "z is left alone";
  }
  // Upward drags move it up: the content stays under the finger.
  content->SetPosition({0, 0, 0});
  script.Drag(script.frame(), centre, centre + Vector2{0, 3 * PixelsPerUnit()}, 3);
  Play(6);
  EXPECT_NEAR(content->position().y, 3, 1e-3f);
}

TEST_F(ZoomAndPanTest, PanInterruptedBySecondFingerMustBeginAgain) {
  const float ppu = PixelsPerUnit();
  script.Press(0, centre, 0).Move(1, centre + Vector2{ppu, 0}, 0);
  script.Press(2, centre + Vector2{300, 300}, 1).Release(3, 1);
  // The first finger has stayed down since frame 0, yet its moves after the second finger has come
  // and gone do not pan.
  script.Move(5, centre + Vector2{3 * ppu, 0}, 0).Move(6, centre + Vector2{4 * ppu, 0}, 0);
  Play(8);
  EXPECT_NEAR(content->position().x, 1, 1e-3f) << "only the move before the second finger";
  script.Release(8, 0);
  // Panning adds to where the content stands: 1 from before plus 2 gives 3.
  script.Drag(10, centre, centre + Vector2{2 * ppu, 0}, 2);
  Play(6);
  EXPECT_NEAR(content->position().x, 3, 1e-3f) << "a fresh touch pans again";
}

TEST_F(ZoomAndPanTest, DesktopIgnoresTouchesAndTheMouse) {
  Application::SetPlatform(RuntimePlatform::LinuxDesktop);
  script.Drag(0, centre, centre + Vector2{200, 0}, 3);
  script.MousePress(6, centre).MouseMove(7, centre + Vector2{300, 0}).MouseRelease(8);
  script.Press(10, centre - Vector2{100, 0}, 0).Press(10, centre + Vector2{100, 0}, 1);
  // On Android this pinch, 200 pixels wider, would take the scale from 1 to 3.
  script.Move(11, centre + Vector2{300, 0}, 1);
  Play(13);
  EXPECT_EQ(content->position(), Vector3(0, 0, 0));
  EXPECT_EQ(content->localScale(), Vector3(1, 1, 1));
}

}  // namespace
