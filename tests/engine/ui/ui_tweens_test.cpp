/*
 * Starts tweens on live UI components, steps the world well past their durations at 60 frames a
 * second and compares the components with the requested end values. The cases go beyond plain
 * arrival: a target destroyed midway, a child whose parent lays it out, and a scroll bar whose
 * listeners must hear the changes.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scrollbar.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

TEST(UiTweenTest, ShorthandsReachTheirEndValuesAndStopWithTheirTarget) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  Image* bar = UiScene::MakeImage("bar", canvas->transform(), {}, {200, 20});
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0);
  RectTransform* rt = GetRectTransform(bar);
  UiTween::Fade(group, 0, 0.5f);
  UiTween::FillAmount(bar, 0.8f, 0.5f);
  UiTween::AnchorPosY(rt, 300, 0.5f);
  UiTween::Color(bar, Color::red(), 0.5f);
  // The tweens last 0.5 s, which is 30 frames, so 40 frames leave room for their end. All four run
  // at once, three of them on the same image.
  scene.Step(40);
  EXPECT_NEAR(group->alpha, 0, 1e-5f);
  EXPECT_NEAR(bar->fillAmount(), 0.8f, 1e-5f);
  EXPECT_NEAR(rt->anchoredPosition().y, 300, 1e-3f);
  EXPECT_EQ(bar->color(), Color::red());

  UiTween::Fade(bar, 0, 1);
  // The one second fade is about a sixth done when its target is destroyed. The 60 frames that
  // follow run past its planned end at frame 60, so a tween still writing to the dead image would
  // show up as a crash.
  scene.Step(10);
  Destroy(bar->gameObject());
  scene.Step(60);  // the tween ends quietly with its target
  SUCCEED();
}

TEST(UiTweenTest, ATweenedChildOfALayoutIsNotSnappedBack) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  RectTransform* row = UiScene::MakeRect("row", canvas->transform(), {});
  row->SetSizeDelta({600, 100});
  row->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
  RectTransform* card = nullptr;
  for (int i = 0; i < 3; ++i) {
    card = UiScene::MakeRect("card", row, {});
    card->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
  }
  // The row places its cards during this step. Read earlier, home would not yet be the place the
  // layout gives the card.
  scene.Step();
  const Vector2 home = card->anchoredPosition();
  UiTween::AnchorPosY(card, home.y + 200, 0.25f);
  // The tween takes 15 frames and the other 15 give the layout time to pull the card back. Here y
  // must stay at the tweened value and x at the layout's.
  scene.Step(30);
  EXPECT_NEAR(card->anchoredPosition().y, home.y + 200, 1e-3f);
  EXPECT_NEAR(card->anchoredPosition().x, home.x, 1e-3f);
}

TEST(UiTweenTest, AScrollBarValueTweenScrollsItsView) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  Image* barImage = UiScene::MakeImage("bar", canvas->transform(), {}, {600, 40});
  auto* bar = barImage->gameObject()->AddComponent<Scrollbar>();
  std::vector<float> seen;
  // There is no scroll view in this test; the listener takes its place and records what a view
  // would be told.
  bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  UiTween::Value(bar, 0.5f, 0.2f).SetEase(Ease::OutQuint);
  scene.Step(20);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  // Asserted before back(), which must not be called on an empty vector. The last value heard has
  // to be the end value, or a view would stop short of the bar.
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine::ui
