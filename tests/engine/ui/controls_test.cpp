/*
 * Drives toggles and a slider on a canvas, partly through their setters and partly through
 * scripted taps, and checks their values, graphics and change events. UiScene supplies the world
 * and ScriptedInputSource the touches, which scene.Play feeds in while it runs the given number of
 * frames. Images are placed in canvas units from the centre but taps in screen pixels, and one
 * unit is half a pixel here. Frame numbers in a script run on across Play calls, so a later tap
 * has to name a later frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

TEST(ToggleTest, AGroupKeepsOneOnAndSilentSetsTellNobody) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  auto make = [&](const char* name, Vector2 pos) {
    Image* img = UiScene::MakeImage(name, canvas->transform(), pos, {200, 200});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    t->onValueChanged.AddListener(
        [&log, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); });
    return t;
  };
  Toggle* left = make("left", {-300, 0});
  Toggle* right = make("right", {300, 0});
  left->SetIsOn(true);
  ScriptedInputSource taps;
  // 300 units are 150 pixels, so the right box is centred at x = 420 and covers 370 to 470.
  taps.Tap(0, {270 + 150, 480});  // right
  taps.Tap(2, {270 + 150, 480});  // right again: the last one on stays on
  scene.Play(taps, 4);
  // The order matters: the old member reports off before the new one reports on, and the second
  // tap adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"left on", "left off", "right on"}));
  EXPECT_TRUE(right->isOn());
  EXPECT_FALSE(left->isOn());

  log.clear();
  // A silent set still keeps the group's rule: right goes off as well, and neither change reaches
  // the log.
  left->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(right->isOn());
  group->allowSwitchOff = true;
  left->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"left off"}));
}

TEST(ToggleTest, ANonInteractableToggleIgnoresTapsAndTheCheckmarkFollowsTheValue) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  Image* box = UiScene::MakeImage("box", canvas->transform(), {}, {200, 200});
  Image* check = UiScene::MakeImage("check", box->transform(), {}, {100, 100});
  // The checkmark covers the middle of the box, so it must not be a raycast target if the tap is
  // to land on the box itself.
  check->raycastTarget = false;
  auto* t = box->gameObject()->AddComponent<Toggle>();
  t->graphic = check;
  t->SetIsOn(false);
  EXPECT_EQ(check->tintColor().a, 0);
  t->SetInteractable(false);
  ScriptedInputSource taps;
  taps.Tap(0, {270, 480});
  scene.Play(taps, 2);
  EXPECT_FALSE(t->isOn());
  t->SetInteractable(true);
  // The first Play used up frames 0 and 1, so this tap falls on the first frame of the next one.
  taps.Tap(2, {270, 480});
  scene.Play(taps, 2);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(check->tintColor().a, 1);
}

TEST(SliderTest, ValuesClampRoundAndMoveTheFill) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  Image* track = UiScene::MakeImage("track", canvas->transform(), {}, {1000, 50});
  RectTransform* fill =
      UiScene::MakeRect("fill", track->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->SetMaxValue(10);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  struct Case {
    float in, out;
    bool whole;
  };
  // With a range of 0 to 10, 20 clamps to 10 and -4 to 0, NAN falls back to 0, and whole numbers
  // turn 3.6 into 4 and 7.4 into 7.
  const Case cases[] = {{3.25f, 3.25f, false}, {20, 10, false}, {-4, 0, false},
                        {NAN, 0, false},       {3.6f, 4, true}, {7.4f, 7, true}};
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.in);
    EXPECT_EQ(slider->value(), c.out) << c.in;
    // The fill's right anchor is the value's share of the range, so 3.25 of 10 puts it at 0.325.
    EXPECT_NEAR(fill->anchorMax().x, c.out / 10, 1e-6f);
  }
  // Six sets give five events, because NAN lands on 0 while the value is already 0.
  EXPECT_EQ(changes, (std::vector<float>{3.25f, 10, 0, 4, 7}));
  slider->SetValueWithoutNotify(2);
  EXPECT_EQ(changes.size(), 5u);
  EXPECT_EQ(slider->value(), 2);

  // Pressing on the track sets the value under the pointer at once.
  slider->SetWholeNumbers(false);
  ScriptedInputSource taps;
  // The track runs from 270 - 250 = 20 to 520, so x = 395 is 375 / 500 = 0.75 of the way, which is
  // 7.5. Whole numbers have to be off or this would be rounded.
  taps.Tap(0, {270 + 125, 480});  // three quarters along the 500-pixel track
  scene.Play(taps, 2);
  EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
