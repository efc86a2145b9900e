/*
 * Feeds scripted presses, moves and releases through whole frames and checks which handlers get
 * called and in what order. PointerRecorder logs events on UI objects and TapRecorder does so on
 * scene colliders, and the tests compare those logs with the expected sequence. Button listeners
 * are tested both through touches and by calling Press directly. EventSystem::Get() is shared
 * state, which two tests read or change directly. Script frames count on from one Play to the
 * next, so each Play must run long enough to reach the release it is meant to cover.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics2d/circle_collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/event_interfaces.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// Screen pixels, the middle of a 540x960 screen, where an image with no offset on a canvas lies.
constexpr Vector2 kCentre{270, 480};

// Writes down every pointer event it gets.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  // Runs of drag events are stored as one entry, so expected sequences do not depend on how many
  // frames a drag takes.
  std::vector<std::string> events;
  Vector2 dragSum;
  Vector2 lastPressPosition;
  // Kept from the begin event so a test can check that a camera canvas reports its own camera.
  Camera* pressCamera = nullptr;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnBeginDrag(PointerEventData& e) override {
    events.push_back("begin");
    lastPressPosition = e.pressPosition;
    pressCamera = e.pressEventCamera.get();
  }
  void OnDrag(PointerEventData& e) override {
    // Reading back() needs a non-empty log, which holds because a drag comes after at least "down"
    // and "begin".
    if (events.back() != "drag") events.push_back("drag");
    // Added up on each call, even when the log entry is merged, so no movement is lost from the
    // total.
    dragSum += e.delta;
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST(EventSystemTest, ADragSendsBeginDragAndEndWithoutAClick) {
  UiScene scene;
  Camera* cam = scene.MakeCamera();
  Canvas* canvas = scene.MakeCanvas("canvas", 0, RenderMode::ScreenSpaceCamera, cam, 10);
  Image* card = UiScene::MakeImage("card", canvas->transform(), {}, {300, 300});
  auto* rec = card->gameObject()->AddComponent<PointerRecorder>();
  ScriptedInputSource script;
  script.Drag(0, kCentre, kCentre + Vector2{120, -60}, 6);
  scene.Play(script, 10);
  // "up" comes before "end", and no "click" appears once the press has become a drag.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  EXPECT_EQ(rec->lastPressPosition, kCentre);
  EXPECT_EQ(rec->pressCamera, cam);
  // The first step crosses the threshold and counts as drag movement too.
  EXPECT_NEAR(rec->dragSum.x, 120, 1e-3f);
  // The total equals the full path from press to release, 120 across and 60 down, so nothing is
  // swallowed by the threshold.
  EXPECT_NEAR(rec->dragSum.y, -60, 1e-3f);
}

TEST(EventSystemTest, AShortMoveIsStillATapAndReleasingElsewhereIsNot) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  // In pixels, a covers x from 95 to 245 and b from 295 to 445, so 170 is the middle of a and 370
  // the middle of b.
  Image* a = UiScene::MakeImage("a", canvas->transform(), {-200, 0}, {300, 300});
  UiScene::MakeImage("b", canvas->transform(), {200, 0}, {300, 300});
  auto* rec = a->gameObject()->AddComponent<PointerRecorder>();
  ScriptedInputSource script;
  // The move is (5, 2), about 5.4 pixels long, and still ends in a click.
  script.Press(0, {170, 480}).Move(1, {175, 482}).Release(2);  // under the drag threshold
  // This move is 200 pixels long, so it becomes a drag. The up and end events still go to a, where
  // the press began, and not to b.
  script.Press(4, {170, 480}).Move(5, {370, 480}).Release(6);  // released over b
  scene.Play(script, 8);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click", "down", "begin", "drag",
                                                   "up", "end"}));
}

TEST(EventSystemTest, TwoTapsInOneFrameOnASelfDisablingButtonActOnce) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  Image* img = UiScene::MakeImage("claim", canvas->transform(), {}, {400, 400});
  auto* button = img->gameObject()->AddComponent<Button>();
  int claims = 0;
  // The listener switches its own button off while the click is being delivered, which is what the
  // second finger's release then runs into.
  button->onClick.AddListener([&] {
    ++claims;
    button->SetInteractable(false);
  });
  ScriptedInputSource script;
  // Two fingers, 0 and 1, go down on the button in the same frame while it is still interactable,
  // and both lift in frame 1. The second release must look at the button's state at that moment
  // and not at the time of its press, otherwise claims would reach 2.
  script.Press(0, kCentre, 0).Press(0, kCentre + Vector2{10, 0}, 1);
  script.Release(1, 0).Release(1, 1);
  scene.Play(script, 3);
  EXPECT_EQ(claims, 1);
}

TEST(EventSystemTest, RunTimeListenersComeAndGoBesideSceneBindings) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  auto* button = UiScene::MakeImage("b", canvas->transform(), {}, {400, 400})
                     ->gameObject()
                     ->AddComponent<Button>();
  std::vector<std::string> calls;
  // Persistent listeners stand for scene bindings: neither RemoveListener with another id nor
  // RemoveAllListeners takes them away.
  button->onClick.AddPersistentListener([&] { calls.push_back("bound"); });
  const auto id = button->onClick.AddListener([&] { calls.push_back("a"); });
  button->onClick.AddListener([&] { calls.push_back("b"); });
  button->Press();
  button->onClick.RemoveListener(id);
  button->Press();
  button->onClick.RemoveAllListeners();
  button->Press();
  // The three presses give "bound a b", then "bound b" once a is removed, then "bound" alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"bound", "a", "b", "bound", "b", "bound"}));
}

// Logs the mouse-style callbacks that objects with colliders get, keeping a plain release apart
// from one that counts as a button tap.
class TapRecorder : public Component, public IMouseHandler {
 public:
  std::vector<std::string> events;
  void OnMouseDown() override { events.push_back("down"); }
  void OnMouseUp() override { events.push_back("up"); }
  void OnMouseUpAsButton() override { events.push_back("button"); }
};

TEST(EventSystemTest, TapsOnSceneCollidersReachTheirHandlersThroughTheMainCamera) {
  UiScene scene;
  Camera* cam = scene.MakeCamera(5);
  GameObject* cart = GameObject::Create("cart");
  cart->transform()->SetPosition({1, 1, 0});
  cart->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* rec = cart->AddComponent<TapRecorder>();
  // The tap point is worked out from the camera, so the test holds whatever scale the camera gives
  // the scene.
  const Vector3 s = cam->WorldToScreenPoint({1, 1, 0});
  const Vector2 onCart{s.x, s.y};

  // An invisible full-screen blocker stops UI taps but not taps on scene objects.
  Canvas* overlay = scene.MakeCanvas("overlay", 10);
  UiScene::MakeImage("blocker", overlay->transform(), {}, {1080, 1920})->SetColor(Color::clear());

  ScriptedInputSource script;
  script.Tap(0, onCart);
  script.Press(3, onCart).Move(4, {10, 10}).Release(5);  // slid off: no button tap
  // Seven frames, 0 to 6, cover both gestures. The next Play therefore starts at frame 7, and its
  // tap at 8 falls inside it.
  scene.Play(script, 7);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "button", "down", "up"}));

  rec->events.clear();
  // With this flag set, the same invisible blocker that let the taps through above now keeps them
  // from the cart.
  EventSystem::Get().uiBlocksColliderTaps = true;
  script.Tap(8, onCart);
  scene.Play(script, 3);
  EXPECT_TRUE(rec->events.empty());
  // With the blocker inactive the flag has nothing to act on, so the cart gets its full tap again.
  overlay->gameObject()->SetActive(false);
  script.Tap(11, onCart);
  scene.Play(script, 3);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "button"}));
}

TEST(EventSystemTest, ADestroyedPressTargetEndsThePressQuietly) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  Image* img = UiScene::MakeImage("card", canvas->transform(), {}, {300, 300});
  img->gameObject()->AddComponent<PointerRecorder>();
  ScriptedInputSource script;
  script.Drag(0, kCentre, kCentre + Vector2{100, 0}, 4);
  // Stops after two frames, with the finger still down and the drag unfinished, so that the target
  // goes away in the middle of the press.
  scene.Play(script, 2);
  Destroy(img->gameObject());
  scene.Play(script, 6);
  // The remaining frames run the script past its release, after which no pointer data may be left
  // for finger 0.
  EXPECT_EQ(EventSystem::Get().pointer(0), nullptr);
}

}  // namespace
}  // namespace engine::ui
