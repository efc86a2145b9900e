/*
 * Checks how canvases take their size, scale, placement and sorting from the screen, a camera or a
 * root canvas. A UiScene sets up the screen and builds the objects. Tests that change the screen,
 * camera or placement call scene.Step() before they read the result, because the layout is
 * refitted during a step; sorting, safe area and the bare scaler are read straight after the
 * write. On a 540x960 screen one canvas unit covers half a pixel, and the expected coordinates
 * follow from that.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::RectSetup;
using testing::UiScene;

TEST(CanvasScalerTest, MatchingHeightKeepsTheReferenceHeightAndWidthFollowsTheAspect) {
  CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  struct Case {
    float match, w, h, canvasW, canvasH;
  };
  // With match 1 the factor is h / 1920: 1536x2048 gives 1.0667, so the canvas is 1536 / 1.0667 =
  // 1440 wide. With match 0 it is w / 1080: the same screen gives 1.4222 and a height of 1440. In
  // the last row both ratios are 1, so the factor is 1 at any match.
  const Case cases[] = {
      {1, 540, 960, 1080, 1920},   {1, 1536, 2048, 1440, 1920}, {1, 1536, 1920, 1536, 1920},
      {1, 1600, 2560, 1200, 1920}, {0, 1536, 2048, 1080, 1440}, {0.5f, 1080, 1920, 1080, 1920},
  };
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    const float s = scaler.ComputeScaleFactor(c.w, c.h);
    EXPECT_NEAR(c.w / s, c.canvasW, 0.5f) << c.w << "x" << c.h << " match " << c.match;
    EXPECT_NEAR(c.h / s, c.canvasH, 0.5f) << c.w << "x" << c.h << " match " << c.match;
  }
  // A broken screen size gives the neutral factor instead of infinities.
  EXPECT_EQ(scaler.ComputeScaleFactor(0, 960), 1);
}

TEST(CanvasTest, ARootCanvasFollowsAScreenResize) {
  UiScene scene(540, 960);
  Canvas* canvas = scene.MakeCanvas("canvas");
  auto* root = GetRectTransform(canvas->gameObject());
  // Anchored from corner to corner with no offsets, so its size comes entirely from the root's.
  RectTransform* fill = UiScene::MakeRect("fill", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  Application::SetScreenSize(1536, 2048);
  scene.Step();
  EXPECT_NEAR(root->rect().width, 1440, 0.5f);
  EXPECT_NEAR(fill->rect().width, 1440, 0.5f);
  // rect() is in canvas units but the corners of an overlay canvas are in screen pixels: 1440
  // units times the factor 1.0667 is 1536.
  const auto corners = fill->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 1536, 0.5f);
  EXPECT_NEAR(corners[2].y, 2048, 0.5f);
}

TEST(CanvasTest, ScreenPointsConvertThroughACameraCanvas) {
  UiScene scene(540, 960);
  Camera* cam = scene.MakeCamera(5, {3, -2, -10});  // 96 screen pixels per world unit
  Canvas* canvas = scene.MakeCanvas("canvas", 0, RenderMode::ScreenSpaceCamera, cam, 10);
  auto* root = GetRectTransform(canvas->gameObject());
  // The canvas covers the camera's view at the plane distance.
  EXPECT_NEAR(root->position().x, 3, 1e-3f);
  EXPECT_NEAR(root->position().y, -2, 1e-3f);
  EXPECT_NEAR(root->position().z, 0, 1e-3f);
  // Half a pixel per canvas unit, divided by 96 pixels per world unit.
  EXPECT_NEAR(root->lossyScale().x, 0.5f / 96, 1e-6f);

  RectTransform* panel =
      UiScene::MakeRect("panel", root, {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 300}});
  Vector2 local;
  // 48 screen pixels right of the centre are 96 canvas units.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {270 + 48, 480}, cam, local));
  EXPECT_NEAR(local.x, 96, 0.01f);
  EXPECT_NEAR(local.y, 0, 0.01f);
  // The panel's corner at canvas (100, 200) is screen (50, 100); a point inside reads as local.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {60, 110}, cam, local));
  // Screen (60, 110) is canvas (120, 220); less the panel's corner at (100, 200) that leaves (20,
  // 20).
  EXPECT_NEAR(local.x, 20, 0.01f);
  EXPECT_NEAR(local.y, 20, 0.01f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {60, 110}, cam));
  // Screen x 40 is canvas x 80, left of the panel's edge at 100.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {40, 110}, cam));
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, panel->GetWorldCorners()[0]);
  EXPECT_NEAR(screen.x, 50, 0.01f);
  EXPECT_NEAR(screen.y, 100, 0.01f);
  Vector3 world;
  // The screen centre is canvas (540, 960), outside the panel's 100 to 400 by 200 to 500. The
  // conversion still succeeds, since it works on the panel's plane and not just within its
  // rectangle, and it lands on the camera's axis.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToWorldPointInRectangle(panel, {270, 480}, cam, world));
  EXPECT_NEAR(world.x, 3, 1e-3f);
  EXPECT_NEAR(world.y, -2, 1e-3f);
}

// The fit is skipped while nothing it reads has changed: each change here must still move it.
TEST(CanvasTest, ACameraCanvasRefitsAfterEachChangeItDependsOn) {
  UiScene scene(540, 960);
  Camera* cam = scene.MakeCamera(5, {0, 0, -10});
  Canvas* canvas = scene.MakeCanvas("canvas", 0, RenderMode::ScreenSpaceCamera, cam, 10);
  auto* root = GetRectTransform(canvas->gameObject());
  scene.Step();
  // Compares the low left and upper right canvas corners with the camera's view at the plane
  // distance. Camera, screen size and distance are read at the time of the call, so the same check
  // serves after each change.
  auto covers = [&](const char* what) {
    const auto corners = root->GetWorldCorners();
    const Vector3 lowLeft = cam->ScreenToWorldPoint({0, 0, canvas->planeDistance});
    const Vector3 upRight =
        cam->ScreenToWorldPoint({static_cast<float>(Screen::width()),
                                 static_cast<float>(Screen::height()), canvas->planeDistance});
    EXPECT_NEAR(corners[0].x, lowLeft.x, 1e-3f) << what;
    EXPECT_NEAR(corners[0].y, lowLeft.y, 1e-3f) << what;
    EXPECT_NEAR(corners[0].z, lowLeft.z, 1e-3f) << what;
    EXPECT_NEAR(corners[2].x, upRight.x, 1e-3f) << what;
    EXPECT_NEAR(corners[2].y, upRight.y, 1e-3f) << what;
  };
  covers("at first");
  cam->transform()->SetPosition({4, -3, -10});
  scene.Step();
  covers("camera moved");
  cam->orthographicSize = 8;
  scene.Step();
  covers("camera zoomed");
  canvas->planeDistance = 20;
  scene.Step();
  covers("plane distance");
  Application::SetScreenSize(1536, 2048);
  scene.Step();
  covers("screen resized");
  // Camera and screen stay as they were here, so a fit that watched those alone would leave the
  // canvas astray.
  root->SetLocalScale({1, 1, 1});  // someone else wrote the canvas's own placement
  root->SetPosition({100, 100, 100});
  scene.Step();
  covers("canvas moved by hand");
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({1, 2, 3});
  // The canvas has to cancel its parent's offset and doubled scale to keep covering the view.
  holder->transform()->SetLocalScale({2, 2, 2});
  root->SetParent(holder->transform());
  scene.Step();
  covers("under a parent");
  // The canvas's own local values are untouched this time; the parent's move alone must trigger
  // the refit.
  holder->transform()->SetPosition({-5, 0, 0});
  scene.Step();
  covers("parent moved");
}

TEST(CanvasTest, NestedCanvasesSortWithTheirRootUnlessTheyOverride) {
  UiScene scene;
  Canvas* root = scene.MakeCanvas("root", 3);
  RectTransform* child = UiScene::MakeRect("child", root->transform(), {});
  auto* nested = child->gameObject()->AddComponent<Canvas>();
  // The order is stored although it has no effect yet: sortingOrder() reports the root's 3 until
  // the override is switched on, and then this 101.
  nested->SetSortingOrder(101);
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
  EXPECT_EQ(nested->sortingOrder(), 3);
  nested->SetOverrideSorting(true);
  EXPECT_EQ(nested->sortingOrder(), 101);
  EXPECT_EQ(nested->sortingCanvas(), nested);
  EXPECT_EQ(nested->scaleFactor(), root->scaleFactor());
}

TEST(ScreenTest, SafeAreaIsTheWholeScreenUnlessSetAndStaysInside) {
  UiScene scene(540, 960);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
  Screen::SetSafeArea(Rect{0, 40, 540, 880});
  EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 540, 880));
  // Clipped to the screen on three sides: x -10 to 590 becomes 0 to 540, and y 900 to 1100 becomes
  // 900 to 960, a height of 60.
  Screen::SetSafeArea(Rect{-10, 900, 600, 200});
  EXPECT_EQ(Screen::safeArea(), Rect(0, 900, 540, 60));
}

}  // namespace
}  // namespace engine::ui
