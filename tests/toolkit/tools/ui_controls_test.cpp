// The toolkit's small components: the click-sound button, the value-text slider, the
// rectangle that covers its parent, the object carried across scene loads and the safe area.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_image.h"
#include "toolkit/tools/fill_rect_transform_to_parent.h"
#include "toolkit/tools/mod_button.h"
#include "toolkit/tools/mod_slider.h"
#include "toolkit/tools/move_object_to_not_destroy_on_load.h"
#include "toolkit/tools/safe_area.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// CreateWith gives the object a RectTransform as its transform, which is what makes the static
// cast valid.
RectTransform* Rect(const char* name, engine::Transform* parent = nullptr) {
  return static_cast<RectTransform*>(
      GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

// The sound and the listener write into one vector, so its contents show both whether each ran and
// in which order.
TEST(ModButton, ClicksSoundFirstOnlyWhenInteractableAndAllowed) {
  engine::World world;
  std::vector<std::string> heard;
  Tools::ModButton::SetClickSound([&] { heard.push_back("click"); });
  auto* button = Rect("B")->gameObject()->AddComponent<Tools::ModButton>();
  button->onClick.AddListener([&] { heard.push_back("listener"); });
  engine::ui::PointerEventData tap;
  button->OnPointerClick(tap);
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "listener"}));
  button->playSound = false;
  button->OnPointerClick(tap);
  // The first click left two entries; with playSound off the second adds the listener's alone,
  // making three.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard.back(), "listener");
  button->playSound = true;
  button->SetInteractable(false);
  button->OnPointerClick(tap);
  // A button that is not interactable drops the click altogether: neither the sound nor the
  // listener adds an entry.
  EXPECT_EQ(heard.size(), 3u);
  // The sound hook is static and its lambda refers to the local vector, so it must be cleared
  // before that vector goes out of scope.
  Tools::ModButton::SetClickSound(nullptr);
}

TEST(ModButton, WithoutASoundServiceTheClickStillWorks) {
  engine::World world;
  // The hook is shared by all buttons, so it is emptied here instead of relying on what another
  // test left in it.
  Tools::ModButton::SetClickSound(nullptr);
  auto* button = Rect("B")->gameObject()->AddComponent<Tools::ModButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  engine::ui::PointerEventData tap;
  button->OnPointerClick(tap);
  EXPECT_EQ(clicks, 1);
}

TEST(ModSlider, WritesItsValueIntoTheText) {
  engine::World world;
  RectTransform* rt = Rect("S");
  auto* text = Rect("T", rt)->gameObject()->AddComponent<engine::ui::Text>();
  auto* slider = rt->gameObject()->AddComponent<Tools::ModSlider>();
  slider->valueText = text;
  // The frame runs after valueText is assigned, so the slider's start-up already sees the text it
  // has to fill.
  world.StepFrames(1);
  slider->SetValue(0.25f);
  EXPECT_EQ(text->text(), "0.25");
}

// Members are initialised in declaration order: the world must exist before the objects, and the
// parent before its child. The constructor then calls Resize directly, so no frame has to pass
// before the anchors are read.
struct FillFixture {
  engine::World world;
  RectTransform* parent = Rect("Parent");
  RectTransform* child = Rect("Child", parent);
  Tools::FillRectTransformToParent* fill =
      child->gameObject()->AddComponent<Tools::FillRectTransformToParent>();
  explicit FillFixture(Vector2 parentSize, float ratio) {
    parent->SetSizeDelta(parentSize);
    // With this flag off, the ratio set on the next line is used and no image is needed.
    fill->modifyBasedOnImageSpritesRatio = false;
    fill->ratio = ratio;
    fill->Resize();
  }
};

TEST(FillRectTransformToParent, CoversTheParentAtTheContentsExactShape) {
  struct Case {
    Vector2 parent;
    float ratio;
    Vector2 min, max;
  };
  // The ratio is height over width, and anchors are fractions of the parent. A square covering a
  // 100 x 200 parent must be 200 wide, twice the parent's width, so it sticks out by half a width
  // on each side: x runs from -0.5 to 1.5 while y stays 0 to 1.
  const Case cases[] = {
      {{100, 200}, 2, {0, 0}, {1, 1}},         // same shape: exactly the parent
      {{100, 200}, 1, {-0.5f, 0}, {1.5f, 1}},  // square in a tall parent: 200 x 200
      {{200, 100}, 1, {0, -0.5f}, {1, 1.5f}},  // square in a wide parent: 200 x 200
      {{100, 200}, 0, {-0.5f, 0}, {1.5f, 1}},  // no shape counts as square
      {{100, 200}, -3, {-0.5f, 0}, {1.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    FillFixture f(c.parent, c.ratio);
    EXPECT_NEAR(f.child->anchorMin().x, c.min.x, 1e-5);
    EXPECT_NEAR(f.child->anchorMin().y, c.min.y, 1e-5);
    EXPECT_NEAR(f.child->anchorMax().x, c.max.x, 1e-5);
    EXPECT_NEAR(f.child->anchorMax().y, c.max.y, 1e-5);
    const Vector2 size = f.child->rect().size();
    // Zero and negative ratios are treated as 1, so the resulting shape is compared with a square
    // for them.
    const float r = c.ratio > 0 ? c.ratio : 1;
    EXPECT_NEAR(size.y / size.x, r, 1e-4) << "the content keeps its shape";
  }
}

TEST(FillRectTransformToParent, WithoutAnImageWarnsAndKeepsItsRatio) {
  engine::World world;
  engine::LogCapture log;
  RectTransform* parent = Rect("Parent");
  parent->SetSizeDelta({100, 100});
  auto* fill =
      Rect("Child", parent)->gameObject()->AddComponent<Tools::FillRectTransformToParent>();
  fill->ratio = 3;
  // The sprite-ratio flag keeps its default here, and the resize comes from the component's own
  // frame work. With no image to read, the ratio of 3 must survive.
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(fill->ratio, 3);
  EXPECT_TRUE(log.Contains(
      "Image component is not attached where ratio is selected to be modified sprite ratio"));
}

TEST(MoveObjectToNotDestroyOnLoad, ASecondOneDestroysItsOwnObject) {
  engine::World world;
  world.sceneManager().RegisterScene(0, "A", [](engine::Scene&) {});
  world.sceneManager().RegisterScene(1, "B", [](engine::Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  GameObject* first = GameObject::Create("First");
  first->AddComponent<Tools::MoveObjectToNotDestroyOnLoad>();
  // A Ref turns false when its object is destroyed, so it can still be tested after the scene
  // load, where a raw pointer could dangle.
  engine::Ref<GameObject> kept(first);
  world.sceneManager().LoadSceneNow(1);
  world.StepFrames(1);
  ASSERT_TRUE(kept) << "carried into the next scene";
  GameObject* second = GameObject::Create("Second");
  engine::Ref<GameObject> late(second);
  second->AddComponent<Tools::MoveObjectToNotDestroyOnLoad>();
  // No frame has passed: the duplicate goes while its component is being added, so the result of
  // that AddComponent must not be used.
  EXPECT_FALSE(late);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Tools::MoveObjectToNotDestroyOnLoad::Current(),
            kept->GetComponent<Tools::MoveObjectToNotDestroyOnLoad>());
}

TEST(SafeArea, AnchorsToTheSafePartOfTheScreen) {
  engine::World world;
  engine::Application::SetScreenSize(1000, 2000);
  engine::ui::Screen::SetSafeArea(engine::Rect{0, 100, 1000, 1800});
  // The screen size and safe area are set first because the component anchors itself as it is
  // added; no frame is stepped before the checks.
  auto* area = Rect("Safe")->gameObject()->AddComponent<Tools::SafeArea>();
  auto* rt = static_cast<RectTransform*>(area->transform());
  // Anchors are the safe rectangle divided by the screen size: the bottom is 100 / 2000 = 0.05 and
  // the top (100 + 1800) / 2000 = 0.95.
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0.05f));
  EXPECT_EQ(rt->anchorMax(), Vector2(1, 0.95f));
  // The safe area is global state, so the override is dropped for the tests that follow.
  engine::ui::Screen::SetSafeArea(std::nullopt);
}

}  // namespace
