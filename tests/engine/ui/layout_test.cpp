/*
 * Checks where layout groups, grids and size fitters put their children, and when the layout
 * system does its work again. LayoutScene builds a panel on a canvas, the tests add a group and
 * children to it, and scene.Step runs the frames in which pending layout is applied. Positions are
 * then read through BoxInParent, which turns them into distances from the parent's top-left
 * corner. Several tests also compare rebuildCount before and after, to show that unchanged layouts
 * cost no rebuild. A change made after a Step shows up only after the next one, unless a rebuild
 * is forced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// A child's box inside its parent, measured from the parent's top-left corner (y down).
Rect BoxInParent(const RectTransform* child) {
  // rect() is measured from the object's own pivot and localPosition from the parent's pivot, so
  // both are needed. In a 400x100 panel with a centred pivot, a 50x20 child at (-165, 30) gives x
  // = -165 - 25 + 200 = 10 and y = 50 - (30 + 10) = 10. Rotation and scale are not taken into
  // account.
  const Rect pr = child->parentRect()->rect();
  const Rect r = child->rect();
  const Vector3 p = child->localPosition();
  return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax()), r.width, r.height};
}

// A scene with an empty 400x100 panel in the middle of a canvas. The panel's anchors meet in one
// point, so its size delta is its size and tests can resize it directly.
struct LayoutScene : UiScene {
  LayoutScene() {
    canvas = MakeCanvas("canvas");
    panel = MakeRect("panel", canvas->transform(),
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100}});
  }
  // Adds a child whose preferred size equals its starting size. Children are laid out in the order
  // of these calls unless a test reorders them.
  RectTransform* Child(const char* name, float w, float h) {
    RectTransform* rt =
        MakeRect(name, panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {w, h}});
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(w);
    e->SetPreferredHeight(h);
    return rt;
  }
  // Gives access to the rebuild counter, which tests compare as a difference and not as an
  // absolute number.
  LayoutSystem& layouts() { return world.GetSystem<LayoutSystem>(); }
  Canvas* canvas;
  RectTransform* panel;
};

TEST(LayoutTest, HorizontalAndVerticalGroupsPlaceChildrenInSiblingOrder) {
  struct Case {
    const char* name;
    bool vertical;
    bool expand;
    TextAnchor align;
    std::vector<Rect> boxes;  // x, y from the panel's top-left, width, height
  };
  // The children take 50 + 60 + 70 plus two gaps of 5, which is 190, and padding leaves 370x80 of
  // the panel. Centred, the row starts at 10 + (370 - 190) / 2 = 100. Expanded, the spare 180 is
  // split into 60 each, giving widths of 110, 120 and 130 at the full height of 80. In the column,
  // the right edge is 400 - 20 = 380, so the child 50 wide starts at 330.
  const Case cases[] = {
      {"row, no expansion, upper left",
       false,
       false,
       TextAnchor::UpperLeft,
       {{10, 10, 50, 20}, {65, 10, 60, 30}, {130, 10, 70, 40}}},
      {"row, no expansion, middle centre",
       false,
       false,
       TextAnchor::MiddleCenter,
       {{100, 40, 50, 20}, {155, 35, 60, 30}, {220, 30, 70, 40}}},
      {"row, expanded",
       false,
       true,
       TextAnchor::UpperLeft,
       {{10, 10, 110, 80}, {125, 10, 120, 80}, {250, 10, 130, 80}}},
      {"column, no expansion, upper right",
       true,
       false,
       TextAnchor::UpperRight,
       {{330, 10, 50, 20}, {320, 35, 60, 30}, {310, 70, 70, 40}}},
  };
  for (const Case& c : cases) {
    LayoutScene scene;
    // The column needs 20 + 30 + 40 + 10 for its children and gaps and 20 for padding, which is
    // 120 and more than the default height of 100.
    if (c.vertical) scene.panel->SetSizeDelta({400, 200});
    // One arm has to be cast to the base class, because pointers to the two sibling classes have
    // no common type for the conditional operator.
    HorizontalOrVerticalLayoutGroup* group =
        c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                         scene.panel->gameObject()->AddComponent<VerticalLayoutGroup>())
                   : scene.panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. Left and right differ so that a mix-up would show in
    // the centred and right-aligned cases.
    group->SetPadding({10, 20, 10, 10});
    group->SetSpacing(5);
    group->SetChildAlignment(c.align);
    group->SetChildForceExpandWidth(c.expand);
    group->SetChildForceExpandHeight(c.expand);
    std::vector<RectTransform*> kids = {scene.Child("a", 50, 20), scene.Child("b", 60, 30),
                                        scene.Child("c", 70, 40)};
    scene.Step();
    for (size_t i = 0; i < kids.size(); ++i) {
      const Rect got = BoxInParent(kids[i]);
      SCOPED_TRACE(std::string(c.name) + " child " + std::to_string(i));
      EXPECT_NEAR(got.x, c.boxes[i].x, 0.01f);
      EXPECT_NEAR(got.y, c.boxes[i].y, 0.01f);
      EXPECT_NEAR(got.width, c.boxes[i].width, 0.01f);
      EXPECT_NEAR(got.height, c.boxes[i].height, 0.01f);
    }
  }
}

TEST(LayoutTest, AGridFillsCellsFromItsStartCorner) {
  LayoutScene scene;
  scene.panel->SetSizeDelta({400, 300});
  auto* grid = scene.panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 5});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  std::vector<RectTransform*> kids;
  // The children have no layout element and no size of their own to rely on; the grid sets 100x50
  // on each.
  for (int i = 0; i < 5; ++i) kids.push_back(UiScene::MakeRect("cell", scene.panel, {}));
  scene.Step();
  // Columns are 100 + 10 = 110 apart and rows 50 + 5 = 55. With three columns, child 3 starts the
  // second row.
  const Vector2 want[] = {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}};
  for (int i = 0; i < 5; ++i) {
    const Rect got = BoxInParent(kids[i]);
    EXPECT_NEAR(got.x, want[i].x, 0.01f) << i;
    EXPECT_NEAR(got.y, want[i].y, 0.01f) << i;
    EXPECT_EQ(got.size(), Vector2(100, 50));
  }
  // Filling now runs from right to left within the same block of cells: child 0 takes the third
  // column at 2 * 110 = 220, and child 3 sits below it. The block itself stays at the panel's
  // left, so x is 220 and not 300.
  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  scene.Step();
  EXPECT_NEAR(BoxInParent(kids[0]).x, 220, 0.01f);
  EXPECT_NEAR(BoxInParent(kids[3]).x, 220, 0.01f);
  EXPECT_NEAR(BoxInParent(kids[4]).x, 110, 0.01f);
}

TEST(LayoutTest, AChildThatATweenMovesIsNotSnappedBackUntilTheLayoutReallyChanges) {
  LayoutScene scene;
  auto* row = scene.panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetChildForceExpandWidth(false);
  RectTransform* a = scene.Child("a", 50, 20);
  RectTransform* b = scene.Child("b", 60, 20);
  scene.Step();
  // Read after the first Step, so the initial layout is already part of the number.
  const int rebuilds = scene.layouts().rebuildCount();
  const Vector3 home = b->localPosition();
  // What a position tween does each frame.
  for (int i = 1; i <= 20; ++i) {
    // Moves only the position, in steps of 5 up to 100. If this marked the layout as changed, the
    // group would pull the child back each frame and the tween would never be seen.
    b->SetLocalPosition(home + Vector3{0, 5.0f * i, 0});
    scene.Step();
  }
  EXPECT_NEAR(b->localPosition().y, home.y + 100, 1e-3f);
  EXPECT_EQ(scene.layouts().rebuildCount(), rebuilds);
  // A real change (a new child) lays everything out again.
  scene.Child("c", 70, 20);
  scene.Step();
  EXPECT_NEAR(b->localPosition().y, home.y, 1e-3f);
  // Exactly one rebuild covers the new child, and it also puts b back in its place in the row.
  EXPECT_EQ(scene.layouts().rebuildCount(), rebuilds + 1);
  (void)a;
}

TEST(LayoutTest, ChildrenSwitchedOffDestroyedOrReorderedAreTakenIntoAccount) {
  LayoutScene scene;
  auto* row = scene.panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetChildForceExpandWidth(false);
  RectTransform* a = scene.Child("a", 50, 20);
  RectTransform* b = scene.Child("b", 60, 20);
  RectTransform* c = scene.Child("c", 70, 20);
  scene.Step();
  // There is no spacing or padding, so each child starts where the widths before it end: 50 + 60 =
  // 110 for c.
  EXPECT_NEAR(BoxInParent(c).x, 110, 0.01f);

  b->gameObject()->SetActive(false);
  scene.Step();
  // An inactive child takes no room, so c moves up to directly behind a at 50.
  EXPECT_NEAR(BoxInParent(c).x, 50, 0.01f);
  b->gameObject()->SetActive(true);
  scene.Step();
  EXPECT_NEAR(BoxInParent(c).x, 110, 0.01f);

  // Pending destruction: gone from the layout in the same frame.
  Destroy(a->gameObject());
  scene.Step();
  EXPECT_NEAR(BoxInParent(b).x, 0, 0.01f);
  EXPECT_NEAR(BoxInParent(c).x, 60, 0.01f);

  c->SetAsFirstSibling();
  scene.Step();
  EXPECT_NEAR(BoxInParent(c).x, 0, 0.01f);
  // Sibling order decides the place: c now comes first and its width of 70 pushes b to 70.
  EXPECT_NEAR(BoxInParent(b).x, 70, 0.01f);

  // Left out on request.
  c->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  scene.Step();
  // The ignored child stays active and first among its siblings, yet b starts at 0 as if it were
  // not there.
  EXPECT_NEAR(BoxInParent(b).x, 0, 0.01f);
}

TEST(LayoutTest, ASwitchedOffGroupLeavesItsChildrenAlone) {
  LayoutScene scene;
  auto* row = scene.panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetChildForceExpandWidth(false);
  scene.Child("a", 50, 20);
  scene.Step();
  row->SetEnabled(false);
  RectTransform* b = scene.Child("b", 60, 20);
  // An arbitrary place that the row would not choose, so any interference by the disabled group
  // would show.
  b->SetAnchoredPosition({123, 45});
  scene.Step(3);
  EXPECT_EQ(b->anchoredPosition(), Vector2(123, 45));
  // Enabling the group must request a layout by itself, as nothing about the children changes
  // here. Then b goes behind a, at 50.
  row->SetEnabled(true);
  scene.Step();
  EXPECT_NEAR(BoxInParent(b).x, 50, 0.01f);
}

TEST(LayoutTest, ASizeFitterGrowsAColumnToItsChildrenAndImmediateRebuildNeedsNoFrame) {
  LayoutScene scene;
  auto* column = scene.panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(10);
  column->SetPadding({0, 0, 5, 5});
  column->SetChildForceExpandHeight(false);
  auto* fitter = scene.panel->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  scene.Child("a", 50, 100);
  scene.Child("b", 50, 200);
  // No Step has run yet, so the height below can only come from this call.
  LayoutRebuilder::ForceRebuildLayoutImmediate(scene.panel);
  EXPECT_NEAR(scene.panel->rect().height, 5 + 100 + 10 + 200 + 5, 0.01f);
  EXPECT_TRUE(scene.panel->sizeDriven());
  scene.Child("c", 50, 50);
  scene.Step();
  // The third child adds one gap and its height: 320 + 10 + 50 = 380.
  EXPECT_NEAR(scene.panel->rect().height, 380, 0.01f);
  // Nothing changed: no more rebuilds frame after frame.
  const int rebuilds = scene.layouts().rebuildCount();
  scene.Step(5);
  EXPECT_EQ(scene.layouts().rebuildCount(), rebuilds);
}

TEST(LayoutTest, NestedGroupsTakeTheirChildrensPreferredSizes) {
  LayoutScene scene;
  scene.panel->SetSizeDelta({600, 300});
  auto* column = scene.panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetChildForceExpandHeight(false);
  column->SetChildForceExpandWidth(false);
  RectTransform* row = UiScene::MakeRect("row", scene.panel, {});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetSpacing(4);
  h->SetChildForceExpandWidth(false);
  h->SetChildForceExpandHeight(false);  // else the row itself is flexible and takes the room
  for (float w : {30.0f, 40.0f}) {
    RectTransform* item = UiScene::MakeRect("item", row, {});
    auto* e = item->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(w);
    e->SetPreferredHeight(25);
  }
  scene.Step();
  // The row has no size of its own, and its width comes from its items: 30 + 4 + 40 = 74. Its
  // height is the 25 of its tallest item.
  EXPECT_NEAR(row->rect().width, 74, 0.01f);
  EXPECT_NEAR(row->rect().height, 25, 0.01f);
}

}  // namespace
}  // namespace engine::ui
