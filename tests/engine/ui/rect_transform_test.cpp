/*
 * Checks how anchors, pivots, offsets and sizes turn into actual rectangles, and how changes in
 * one of them show in the others. A table of anchor setups is run on several screen sizes, with
 * the expected boxes written as functions of the canvas size. The other tests resize, move and
 * reparent rectangles and read the results back without running a frame, so the values must be up
 * to date on each read. On these canvases a world unit is a pixel, and canvas units become pixels
 * through the scale factor.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::RectSetup;
using testing::UiScene;

// Allowed error for both pixels and canvas units, to absorb float rounding in scaled coordinates.
constexpr float kEps = 0.05f;

// Screen-pixel box of a rectangle on an overlay canvas (world units are pixels there).
Rect ScreenBox(const RectTransform* rt) {
  // Corner 0 is the lower left and corner 2 the upper right, so these two give the whole box as
  // long as nothing is rotated.
  const auto c = rt->GetWorldCorners();
  return Rect::MinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
}

struct AnchorCase {
  const char* name;
  RectSetup rect;
  // Expected lower-left corner and size in canvas units, given the canvas size.
  Rect (*expected)(Vector2 canvas);
};

// Each setup lists the lower and upper anchor, pivot, anchored position and size delta. Where the
// anchors are apart, the size delta is added to the distance between them; where they meet, it is
// the size itself.
const AnchorCase kAnchorCases[] = {
    {"stretched with margins",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
     [](Vector2 c) {
       // A size delta of -40 around a centred pivot takes 20 off each side.
       return Rect{20, 20, c.x - 40, c.y - 40};
     }},
    {"top-left corner",
     {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}},
     [](Vector2 c) {
       // The pivot is the top-left corner, 10 below the canvas top, so the lower edge lies at c.y
       // - 10 - 50.
       return Rect{10, c.y - 60, 100, 50};
     }},
    {"centre",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     [](Vector2 c) {
       return Rect{c.x / 2 - 100, c.y / 2 - 50, 200, 100};
     }},
    {"bottom-right with its pivot there",
     {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {100, 100}},
     [](Vector2 c) {
       // The pivot is the lower-right corner, 5 in from the edge, which puts the left edge at c.x
       // - 5 - 100.
       return Rect{c.x - 105, 5, 100, 100};
     }},
    {"top strip stretched across",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}},
     [](Vector2 c) {
       // A pivot at the top makes the strip hang down from the upper edge by its full 150.
       return Rect{0, c.y - 150, c.x, 150};
     }},
};

struct ScreenCase {
  int width, height;
  Vector2 canvasSize;  // what the 1080x1920 reference with match height gives
};

TEST(RectTransformTest, AnchorsAndPivotsPlaceRectanglesOnPhoneAndTabletScreens) {
  // Matching the height always gives 1920 units upwards, and the width follows from the scale. For
  // 1536x2048 the scale is 2048 / 1920, about 1.067, and 1536 / 1.067 = 1440. The narrow 540x960
  // screen has a scale of 0.5 and so 1080 units.
  const ScreenCase screens[] = {{540, 960, {1080, 1920}},
                                {1080, 1920, {1080, 1920}},
                                {1536, 2048, {1440, 1920}},
                                {1536, 1920, {1536, 1920}}};
  for (const ScreenCase& s : screens) {
    UiScene scene(s.width, s.height);
    Canvas* canvas = scene.MakeCanvas("canvas");
    auto* root = GetRectTransform(canvas->gameObject());
    // Every expected box depends on this size, so a wrong canvas ends the test here instead of
    // failing each case after it.
    ASSERT_NEAR(root->rect().width, s.canvasSize.x, kEps) << s.width << "x" << s.height;
    ASSERT_NEAR(root->rect().height, s.canvasSize.y, kEps);
    const float scale = canvas->scaleFactor();
    for (const AnchorCase& c : kAnchorCases) {
      RectTransform* rt = UiScene::MakeRect(c.name, root, c.rect);
      const Rect want = c.expected(s.canvasSize);
      const Rect got = ScreenBox(rt);
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(s.width) + "x" +
                   std::to_string(s.height));
      EXPECT_NEAR(got.x, want.x * scale, kEps);
      EXPECT_NEAR(got.y, want.y * scale, kEps);
      EXPECT_NEAR(got.width, want.width * scale, kEps);
      EXPECT_NEAR(got.height, want.height * scale, kEps);
    }
  }
}

TEST(RectTransformTest, ChildrenFollowTheirParentsSizeButKeepTheirAnchoredPosition) {
  UiScene scene;
  auto* root = GetRectTransform(scene.MakeCanvas("canvas")->gameObject());
  RectTransform* panel = UiScene::MakeRect(
      "panel", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  RectTransform* corner =
      UiScene::MakeRect("corner", panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}});
  RectTransform* fill =
      UiScene::MakeRect("fill", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});

  panel->SetSizeDelta({600, 200});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
  // The panel's upper-right corner is now (300, 100) from its centred pivot, and the 10 unit inset
  // gives 290 and 90.
  EXPECT_NEAR(corner->localPosition().x, 290, kEps);
  EXPECT_NEAR(corner->localPosition().y, 90, kEps);
  EXPECT_NEAR(fill->rect().width, 600, kEps);
  EXPECT_NEAR(fill->rect().height, 200, kEps);

  // A pivot moved to the panel's corner shifts where its children sit in its local space.
  panel->SetPivot({0, 0});
  // Measured from the lower-left corner, the same place is 600 - 10 and 200 - 10.
  EXPECT_NEAR(corner->localPosition().x, 590, kEps);
  EXPECT_NEAR(corner->localPosition().y, 190, kEps);
}

TEST(RectTransformTest, DirectMovesReadBackAsAnchoredPositionAndOffsetsEditEdges) {
  UiScene scene;
  auto* root = GetRectTransform(scene.MakeCanvas("canvas")->gameObject());
  RectTransform* rt = UiScene::MakeRect("r", root, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}});
  // A tween or SetParent writes the local position; the anchored position follows it.
  const Vector3 before = rt->localPosition();
  rt->SetLocalPosition(before + Vector3{30, -20, 5});
  // Adding (30, -20) to the starting (100, 100) gives (130, 80), and the depth of 5 is kept in the
  // 3D form.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(130, 80));
  EXPECT_EQ(rt->anchoredPosition3D().z, 5);

  rt->SetOffsetMin({90, 70});
  rt->SetOffsetMax({200, 140});
  // The offsets are the lower-left and upper-right corners relative to the anchors, so the size is
  // 200 - 90 by 140 - 70. With the pivot at the lower left, the position equals the lower offset.
  EXPECT_EQ(rt->sizeDelta(), Vector2(110, 70));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(90, 70));
  EXPECT_EQ(rt->offsetMin(), Vector2(90, 70));
  EXPECT_EQ(rt->offsetMax(), Vector2(200, 140));

  RectTransform* stretched =
      UiScene::MakeRect("s", root, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  stretched->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_NEAR(stretched->rect().width, 100, kEps);
  // The anchors span half of 1080, which is 540, so a width of 100 needs a negative size delta of
  // -440.
  EXPECT_NEAR(stretched->sizeDelta().x, 100 - 540, kEps);
}

TEST(RectTransformTest, ReparentingKeepsTheWorldPlaceAndTakesTheNewParentsRectangle) {
  UiScene scene;
  auto* root = GetRectTransform(scene.MakeCanvas("canvas")->gameObject());
  RectTransform* a = UiScene::MakeRect("a", root, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}});
  RectTransform* b = UiScene::MakeRect("b", root, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 200}});
  RectTransform* item =
      UiScene::MakeRect("item", a, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
  const Vector3 world = item->position();
  // Passing true keeps the world position, so the anchored position has to be worked out anew
  // against b.
  item->SetParent(b, true);
  EXPECT_NEAR((item->position() - world).magnitude(), 0, kEps);
  // The anchored position now measures from b's centre.
  const Vector3 bCentre = b->TransformPoint(Vector3(b->rect().center()));
  // World distances are pixels and anchored positions are canvas units, hence the division by the
  // scale. The item's centre is at 125 pixels both ways and b's at (490, 910), so at a scale of
  // 0.5 the offset is (-730, -1570).
  const Vector3 offset = (world - bCentre) / b->lossyScale().x;
  EXPECT_NEAR(item->anchoredPosition().x, offset.x, kEps);
  EXPECT_NEAR(item->anchoredPosition().y, offset.y, kEps);
}

}  // namespace
}  // namespace engine::ui
