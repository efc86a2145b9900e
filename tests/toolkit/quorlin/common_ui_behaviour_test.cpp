/*
 * Runs a UI component's deferred work, the layout rebuild and the canvas reset, by stepping a
 * world frame by frame. Layout groups under the panel log each horizontal pass into one shared
 * list, from which the tests read the frame and the order. The worlds are stepped and the list
 * cleared before a rebuild is requested, so that only the passes it caused are compared.
 */
#include "toolkit/quorlin/common_ui_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"

using namespace engine;

namespace {

struct Panel : Quorlin::CommonUIBehaviour {
  using CommonUIBehaviour::RebuildAllRects;
  using CommonUIBehaviour::rectTransform;
};

// A layout group that notes the frame of each horizontal layout pass it is given.
struct CountingGroup : ui::VerticalLayoutGroup {
  // Static, so groups on different objects append to one list and their relative order shows. It
  // also outlives each test, hence the clearing before use.
  static inline std::vector<std::pair<int64_t, std::string>> passes;
  void SetLayoutHorizontal() override {
    passes.emplace_back(Time::frameCount(), gameObject()->name());
    // The base pass still has to run, or the group would record layouts without doing them.
    VerticalLayoutGroup::SetLayoutHorizontal();
  }
};

GameObject* UiObject(const std::string& name, Transform* parent) {
  return GameObject::CreateWith<ui::RectTransform>(name, parent);
}

TEST(CommonUIBehaviour, RebuildRunsTwiceOnConsecutiveEndsOfFramesInHierarchyOrder) {
  World world;
  GameObject* root = UiObject("root", nullptr);
  auto* panel = root->AddComponent<Panel>();
  UiObject("First", root->transform())->AddComponent<CountingGroup>();
  GameObject* off = UiObject("Off", root->transform());
  off->AddComponent<CountingGroup>();
  off->SetActive(false);
  UiObject("Second", root->transform())->AddComponent<CountingGroup>();
  world.StepFrames(2);  // the layout system's own first rebuilds
  CountingGroup::passes.clear();

  panel->RebuildAllRects();
  EXPECT_TRUE(CountingGroup::passes.empty()) << "returns before the routine has run";
  world.Step(1.0f / 60);
  // Read after the step, so it names the frame in which the first round ran. If that is 10, the
  // expected entries are First and Second at 10, then both again at 11. The inactive group is
  // absent, and the spare step would reveal a third round.
  const int64_t frame = Time::frameCount();
  world.StepFrames(2);
  const std::vector<std::pair<int64_t, std::string>> expected = {
      {frame, "First"}, {frame, "Second"}, {frame + 1, "First"}, {frame + 1, "Second"}};
  EXPECT_EQ(CountingGroup::passes, expected);
}

TEST(CommonUIBehaviour, RebuildOnAnInactiveObjectDoesNothing) {
  World world;
  GameObject* root = UiObject("root", nullptr);
  auto* panel = root->AddComponent<Panel>();
  UiObject("First", root->transform())->AddComponent<CountingGroup>();
  world.StepFrames(2);
  CountingGroup::passes.clear();
  // Switched off before the call, so the three steps would expose a routine that had started
  // anyway.
  root->SetActive(false);
  panel->RebuildAllRects();
  world.StepFrames(3);
  EXPECT_TRUE(CountingGroup::passes.empty());
}

TEST(CommonUIBehaviour, RectIsTheObjectsOwn) {
  World world;
  GameObject* root = UiObject("root", nullptr);
  UiObject("kid", root->transform());
  auto* panel = root->AddComponent<Panel>();
  EXPECT_EQ(panel->rectTransform(), root->transform());
}

TEST(CommonUIBehaviour, ResetCanvasSwitchesOffAndIsBackOnAFrameLater) {
  World world;
  GameObject* root = UiObject("root", nullptr);
  auto* panel = root->AddComponent<Panel>();
  Time::SetTimeScale(0);  // the wait counts real time
  panel->ResetCanvas();
  EXPECT_FALSE(root->activeSelf());
  world.Step(1.0f / 60);
  EXPECT_TRUE(root->activeSelf());
  // The time scale is global, so leaving it at zero would freeze scaled time for later tests.
  Time::SetTimeScale(1);
}

TEST(CommonUIBehaviour, ResetCanvasLeavesAnObjectDestroyedDuringTheWaitAlone) {
  World world;
  GameObject* root = UiObject("root", nullptr);
  GameObject* other = UiObject("other", nullptr);
  // The raw pointer must not be used once the object is destroyed; the handle can still be tested
  // and then reads as false.
  Ref<GameObject> handle = root;
  root->AddComponent<Panel>()->ResetCanvas();
  Destroy(root);
  world.StepFrames(3);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(other->activeSelf());
}

}  // namespace
