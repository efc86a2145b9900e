/*
 * Checks which graphic answers a screen point when canvases, holes, groups and disabled controls
 * overlap. HitName asks the EventSystem directly for the topmost hit, while ScriptedInputSource
 * taps go through scene.Play to show whether a Button really acts on them. Setup changes are
 * visible to the next HitName with no frame stepped in between. Positions are in screen pixels and
 * sizes in canvas units, two units to the pixel, so a 400 unit image spans 200 pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycast_hole.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// The middle of a 540x960 screen, where the images of these tests are stacked.
constexpr Vector2 kCentre{270, 480};

// Gives an empty string when nothing is hit, so a miss can be compared like any other answer.
std::string HitName(Vector2 p) {
  RaycastResult r = EventSystem::Get().Raycast(p);
  return r.isValid() ? r.gameObject->name() : "";
}

TEST(RaycastTest, OverlappingCanvasesAnswerInSortingOrderHighestFirst) {
  UiScene scene;
  Camera* cam = scene.MakeCamera();
  Canvas* low = scene.MakeCanvas("low", 0);
  Canvas* high = scene.MakeCanvas("high", 5);
  // Its order of 50 beats both overlays in number, which shows that the render mode is compared
  // before the order.
  Canvas* camera = scene.MakeCanvas("cam", 50, RenderMode::ScreenSpaceCamera, cam, 10);
  UiScene::MakeImage("low image", low->transform(), {}, {400, 400});
  UiScene::MakeImage("high image", high->transform(), {}, {400, 400});
  UiScene::MakeImage("camera image", camera->transform(), {}, {400, 400});
  // Overlays lie above camera canvases whatever their order.
  EXPECT_EQ(HitName(kCentre), "high image");
  // Takes effect at once: 10 now outranks the 5 of the other overlay.
  low->SetSortingOrder(10);
  EXPECT_EQ(HitName(kCentre), "low image");
  // Within one canvas the later sibling is on top.
  UiScene::MakeImage("low image 2", low->transform(), {}, {100, 100});
  EXPECT_EQ(HitName(kCentre), "low image 2");
  // A nested canvas lifted to 101 rises above both overlays.
  RectTransform* lifted = UiScene::MakeRect("lifted", high->transform(), {});
  auto* nested = lifted->gameObject()->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(101);
  UiScene::MakeImage("lifted image", lifted, {}, {50, 50});
  EXPECT_EQ(HitName(kCentre), "lifted image");
  // Outside the overlays the camera canvas answers; outside everything, nothing does.
  low->gameObject()->SetActive(false);
  // The lifted canvas is a child of this one, so it goes inactive as well despite its own sorting.
  high->gameObject()->SetActive(false);
  EXPECT_EQ(HitName(kCentre), "camera image");
  // The images cover x 170 to 370 around the centre, so the point (5, 5) misses them.
  EXPECT_EQ(HitName({5, 5}), "");
}

// A label of the field (a world-space canvas, here with the highest order of all) is drawn and
// tapped under a popup on a camera canvas and under a dimming overlay, whatever the orders say;
// orders still rank canvases of one plane.
TEST(RaycastTest, WorldSpaceCanvasesLieUnderEveryScreenCanvas) {
  UiScene scene;
  Camera* cam = scene.MakeCamera();
  Canvas* label = scene.MakeCanvas("label", 500, RenderMode::WorldSpace, cam);
  Canvas* hud = scene.MakeCanvas("hud", 400, RenderMode::WorldSpace, cam);
  Canvas* popup = scene.MakeCanvas("popup", 50, RenderMode::ScreenSpaceCamera, cam, 10);
  Canvas* dimming = scene.MakeCanvas("dimming", -5);
  // World-space canvases are sized here in world units at scale 1, so 4 means four units across.
  // Both sit at the origin and overlap fully, leaving sorting order to decide between them.
  for (Canvas* c : {label, hud}) {
    GetRectTransform(c->gameObject())->SetPosition({0, 0, 0});
    GetRectTransform(c->gameObject())->SetSizeDelta({4, 4});
    GetRectTransform(c->gameObject())->SetLocalScale({1, 1, 1});
    UiScene::MakeImage(c->name() + " image", c->transform(), {}, {4, 4});
  }
  UiScene::MakeImage("popup image", popup->transform(), {}, {400, 400});
  // The dimming canvas has no image yet, so the popup is the topmost thing to hit.
  EXPECT_EQ(HitName(kCentre), "popup image");
  popup->gameObject()->SetActive(false);
  // With the popup gone the two world canvases compete, and 500 beats 400.
  EXPECT_EQ(HitName(kCentre), "label image");

  popup->gameObject()->SetActive(true);
  UiScene::MakeImage("dimming image", dimming->transform(), {}, {1080, 1920});
  EXPECT_EQ(HitName(kCentre), "dimming image");
  std::vector<std::string> order;
  for (const auto& batch : UiSystem::Get().BuildDrawOrder()) order.push_back(batch.canvas->name());
  // Drawing runs from back to front, the reverse of hit priority. The plane comes first, which
  // puts dimming last in spite of its -5, and within the world plane 400 is drawn before 500.
  EXPECT_EQ(order, (std::vector<std::string>{"hud", "label", "popup", "dimming"}));
}

TEST(RaycastTest, ABlockerWithAHoleLetsTapsThroughTheHoleOnly) {
  UiScene scene;
  Canvas* page = scene.MakeCanvas("page", 0);
  Canvas* overlay = scene.MakeCanvas("overlay", 10);
  Image* target = UiScene::MakeImage("target", page->transform(), {}, {600, 600});
  auto* button = target->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Image* blocker = UiScene::MakeImage("blocker", overlay->transform(), {}, {1080, 1920});
  blocker->SetColor(Color(0, 0, 0, 0.8f));
  auto* hole = blocker->gameObject()->AddComponent<RaycastHole>();
  // In canvas units and centred on the blocker: 100 units, or 50 pixels, to each side. The point
  // 75 pixels off centre is therefore outside the hole but still on the target, which reaches 150
  // pixels out.
  hole->holeSize = {200, 200};

  EXPECT_EQ(HitName(kCentre), "target");
  // 150 canvas units off centre: on the target, outside the hole.
  EXPECT_EQ(HitName(kCentre + Vector2{75, 0}), "blocker");
  ScriptedInputSource taps;
  // The first tap passes through the hole and clicks the button; the second stops at the blocker,
  // so the count ends at one.
  taps.Tap(0, kCentre).Tap(2, kCentre + Vector2{75, 0});
  scene.Play(taps, 4);
  EXPECT_EQ(clicks, 1);

  // Moving the blocker moves its hole.
  GetRectTransform(blocker)->SetAnchoredPosition({150, 0});
  // 150 units are 75 pixels, so the hole is now centred on this point. The old centre lies beyond
  // the hole's edge and is covered again.
  EXPECT_EQ(HitName(kCentre + Vector2{75, 0}), "target");
  EXPECT_EQ(HitName(kCentre), "blocker");
}

TEST(RaycastTest, CanvasGroupsDecideBlockingAndInteraction) {
  UiScene scene;
  Canvas* page = scene.MakeCanvas("page", 0);
  Canvas* popup = scene.MakeCanvas("popup", 10);
  Image* target = UiScene::MakeImage("target", page->transform(), {}, {400, 400});
  auto* button = target->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  RectTransform* panel =
      UiScene::MakeRect("panel", popup->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  UiScene::MakeImage("dim", panel, {}, {1080, 1920});

  EXPECT_EQ(HitName(kCentre), "dim");
  // The flag on the panel's group applies to the image below it, so the dim image stops taking
  // hits without being changed itself.
  group->blocksRaycasts = false;
  EXPECT_EQ(HitName(kCentre), "target");
  // A group that ignores its parents blocks again below a non-blocking one.
  RectTransform* inner = UiScene::MakeRect("inner", panel, {});
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  // Without this the inner group would inherit the panel's non-blocking state and its image would
  // be passed over.
  innerGroup->ignoreParentGroups = true;
  UiScene::MakeImage("inner image", inner, {}, {100, 100});
  EXPECT_EQ(HitName(kCentre), "inner image");
  // Out of the way so the taps below can reach the target; the panel's own group is still
  // non-blocking.
  inner->gameObject()->SetActive(false);

  // A non-interactable group still takes the tap but the button does not act.
  auto* pageGroup = target->gameObject()->AddComponent<CanvasGroup>();
  // The group sits on the button's own object, and it governs that object too, not just its
  // children.
  pageGroup->interactable = false;
  ScriptedInputSource taps;
  taps.Tap(0, kCentre);
  scene.Play(taps, 2);
  EXPECT_EQ(clicks, 0);
  // Read after the frames have played, by which time the button shows the group's state.
  EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
  pageGroup->interactable = true;
  taps.Tap(3, kCentre);
  scene.Play(taps, 3);
  EXPECT_EQ(clicks, 1);
}

TEST(RaycastTest, AControlScaledToNothingCannotBeHit) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  UiScene::MakeImage("under", canvas->transform(), {}, {400, 400});
  Image* claim = UiScene::MakeImage("claim", canvas->transform(), {}, {300, 300});
  auto* button = claim->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The claim is the later sibling and would win at normal scale. At zero scale its area collapses
  // to a point and its transform has no inverse, so the hit test has to reject it instead of
  // converting the point into its space.
  claim->transform()->SetLocalScale({0, 0, 0});
  EXPECT_EQ(HitName(kCentre), "under");
  ScriptedInputSource taps;
  taps.Tap(0, kCentre);
  scene.Play(taps, 2);
  // The tap goes to the image underneath, so the hidden button must not fire.
  EXPECT_EQ(clicks, 0);
  claim->transform()->SetLocalScale({1, 1, 1});
  EXPECT_EQ(HitName(kCentre), "claim");
}

TEST(RaycastTest, NonTargetsAndDisabledGraphicsLetTapsPass) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  UiScene::MakeImage("under", canvas->transform(), {}, {400, 400});
  Image* hand = UiScene::MakeImage("hand", canvas->transform(), {}, {400, 400});
  hand->raycastTarget = false;
  EXPECT_EQ(HitName(kCentre), "under");
  // Restored first, so that the next check depends on the disabled component alone.
  hand->raycastTarget = true;
  hand->SetEnabled(false);
  EXPECT_EQ(HitName(kCentre), "under");
}

}  // namespace
}  // namespace engine::ui
