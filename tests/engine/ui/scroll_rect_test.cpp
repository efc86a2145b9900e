#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// A 1000x500 viewport (500x250 screen pixels at the centre) over 3000x1500 content whose
// top-left corner starts at the viewport's top-left.
struct ScrollView {
  explicit ScrollView(UiScene& scene) {
    Canvas* canvas = scene.MakeCanvas("canvas");
    Image* view = UiScene::MakeImage("view", canvas->transform(), {}, {1000, 500});
    view->gameObject()->AddComponent<RectMask2D>();
    content = UiScene::MakeRect("content", view->transform(),
                                {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {3000, 1500}});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    Image* barImage = UiScene::MakeImage("bar", canvas->transform(), {0, -400}, {1000, 40});
    RectTransform* handle = UiScene::MakeRect("handle", barImage->transform(),
                                              {{0, 0}, {0.2f, 1}, {0.5f, 0.5f}, {}, {}});
    bar = barImage->gameObject()->AddComponent<Scrollbar>();
    bar->handleRect = handle;
    scroll->SetHorizontalScrollbar(bar);
  }
  RectTransform* content;
  ScrollRect* scroll;
  Scrollbar* bar;
};

TEST(ScrollRectTest, TheScrollBarDrivesTheContentEvenWithDraggingOff) {
  UiScene scene;
  ScrollView v(scene);
  v.scroll->horizontal = false;
  scene.Step();
  v.bar->SetValue(0.5f);
  // Normalised position = (view left - content left) / (content width - view width).
  EXPECT_NEAR(v.content->anchoredPosition().x, -1000, 0.01f);
  EXPECT_NEAR(v.scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
  v.bar->SetValue(1);
  EXPECT_NEAR(v.content->anchoredPosition().x, -2000, 0.01f);
  scene.Step(30);
  EXPECT_NEAR(v.content->anchoredPosition().x, -2000, 0.01f);
  // Dragging does nothing on the switched-off axis.
  ScriptedInputSource drag;
  drag.Drag(0, {270, 480}, {470, 480}, 5);
  scene.Play(drag, 8);
  EXPECT_NEAR(v.content->anchoredPosition().x, -2000, 0.01f);
  // The bar's handle shows the visible share.
  EXPECT_NEAR(v.bar->size(), 1000.0f / 3000.0f, 1e-4f);
}

TEST(ScrollRectTest, AnAxisThatIsOffIsNotHeldInside) {
  UiScene scene;
  ScrollView v(scene);
  v.scroll->vertical = false;
  v.content->SetAnchoredPosition({0, 4000});  // far past the edge, as a tween may put it
  scene.Step(60);
  EXPECT_NEAR(v.content->anchoredPosition().y, 4000, 0.01f);
  // Switched on, the elastic edge pulls it back inside.
  v.scroll->vertical = true;
  scene.Step(120);
  EXPECT_NEAR(v.content->anchoredPosition().y, 1000, 1.0f);
}

TEST(ScrollRectTest, DraggingMovesTheContentThenInertiaCarriesAndSlowsIt) {
  UiScene scene;
  ScrollView v(scene);
  v.scroll->vertical = false;
  v.content->SetAnchoredPosition({-1000, 0});
  scene.Step();
  ScriptedInputSource drag;
  drag.Drag(0, {370, 480}, {270, 480}, 5);  // 100 pixels left = 200 canvas units
  scene.Play(drag, 6);
  // The content follows the finger from where it was pressed.
  EXPECT_NEAR(v.content->anchoredPosition().x, -1200, 1);
  scene.Play(drag, 3);  // released
  const float afterDrag = v.content->anchoredPosition().x;
  EXPECT_LT(v.scroll->velocity().x, 0);
  scene.Step(240);
  EXPECT_LT(v.content->anchoredPosition().x, afterDrag);
  EXPECT_EQ(v.scroll->velocity().x, 0);
  EXPECT_GE(v.content->anchoredPosition().x, -2000.5f);
}

TEST(ScrollRectTest, TheContentIsClippedToTheViewport) {
  UiScene scene;
  ScrollView v(scene);
  Image* item = UiScene::MakeImage("item", v.content, {}, {100, 100});
  const auto clip = ClipFor(item->gameObject(), nullptr);
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(*clip, (PixelRect{20, 355, 500, 250}));
}

}  // namespace
}  // namespace engine::ui
