/*
 * Launches icons from a start rectangle to a target one and checks when they appear, grow, arrive
 * and vanish. Two clocks matter: the gaps between launches run on real time, while the flight
 * itself follows game time. The completion callback belongs to the launching task, so it can run
 * before the first icon has arrived; the arrival callback belongs to the icons. The fixture builds
 * a fresh manager on a test canvas, and the tests drive time by stepping its world.
 */
#include "core/ui/flyobject_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ui/ui_builders.h"
#include "engine/base/random.h"
#include "engine/render/sprite_library.h"
#include "engine/time/time.h"
#include "engine/ui/ui_image.h"
#include "tests/core/ui/ui_fixture.h"
#include "toolkit/tools/flying_object.h"

using namespace engine;
using engine::ui::RectTransform;

namespace {

constexpr float kFrame = 1.0f / 60;

class FlyobjectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Launch gaps and start offsets are random; a fixed seed gives each test the same ones on
    // every run.
    Random::InitState(17);
    manager_ = BuildFlyobjectManager(ui_.canvasTransform());
    start_ = MakeAnchoredRect("Start", ui_.canvasTransform(), {-300, -500}, {200, 200});
    target_ = MakeAnchoredRect("Target", ui_.canvasTransform(), {300, 700}, {100, 100});
  }

  // Flying icons are direct children of the manager's object, so the list gets shorter as they
  // arrive and are destroyed. The pointers are borrowed and must not be kept past that; the next
  // test watches its icon through a Ref instead.
  std::vector<GameObject*> Icons() const {
    std::vector<GameObject*> out;
    for (const auto& child : manager_->gameObject()->children()) out.push_back(child.get());
    return out;
  }

  UiFixture ui_;
  FlyobjectManager* manager_ = nullptr;
  RectTransform* start_ = nullptr;
  RectTransform* target_ = nullptr;
};

TEST_F(FlyobjectManagerTest, NoIconsCreateNothingAndCompleteAtOnce) {
  int completed = 0;
  RoutineHandle task = manager_->CreateFlyObjects(0, start_, target_, FlyObjectType::None, nullptr,
                                                  [&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(FlyobjectManager::IsRunning(task));
  EXPECT_TRUE(Icons().empty());
}

TEST_F(FlyobjectManagerTest, OneIconAtScaleOneAndAHalf) {
  auto sprite = SpriteLibrary::Shared().Get("icon_star");
  int arrivals = 0, completed = 0;
  float completedAt = -1, scaleAtArrival = 0;
  const float launchedAt = Time::unscaledTime();
  // Filled in after the launch below. The arrival callback captures it by reference and first runs
  // in a later step, so it is set by then.
  Transform* icon = nullptr;
  RoutineHandle task = manager_->CreateFlyObjects(
      1, start_, target_, FlyObjectType::None,
      [&] {
        ++arrivals;
        scaleAtArrival = icon->localScale().x;
      },
      [&] {
        ++completed;
        completedAt = Time::unscaledTime();
      },
      sprite, 1.5f);
  ASSERT_EQ(Icons().size(), 1u);
  icon = Icons()[0]->transform();
  Ref<Transform> iconRef(icon);
  // Within 20 units of the start, in canvas units.
  const float unit = manager_->transform()->lossyScale().x;
  Vector3 off = icon->position() - start_->position();
  EXPECT_LE(std::abs(off.x), 20 * unit + 1e-3f);
  EXPECT_LE(std::abs(off.y), 20 * unit + 1e-3f);
  EXPECT_EQ(Icons()[0]->GetComponent<ui::Image>()->sprite(), sprite);
  EXPECT_TRUE(FlyobjectManager::IsRunning(task));

  // The task ends one gap (10-100 ms) after the launch, before the icon arrives.
  ui_.world.StepSeconds(0.12f);
  // The longest gap plus one frame is 0.1 + 0.0167 = 0.1167 s, so 0.12 s is enough whatever gap
  // was drawn.
  EXPECT_FALSE(FlyobjectManager::IsRunning(task));
  EXPECT_EQ(completed, 1);
  EXPECT_GE(completedAt - launchedAt, 0.01f - 1e-4f);
  EXPECT_LE(completedAt - launchedAt, 0.1f + kFrame + 1e-4f);
  EXPECT_EQ(arrivals, 0);
  // The pop reaches scale - 0.5 at 0.3 s, then the icon grows to its final scale on arrival.
  ui_.world.StepSeconds(0.3f - 0.12f + kFrame);
  // The pop ends at 1.5 - 0.5 = 1.0. The clock is up to a frame or so past 0.3 s, and the
  // tolerance leaves room for the growth that has begun.
  EXPECT_NEAR(icon->localScale().x, 1.0f, 0.06f);
  ui_.world.StepSeconds(0.9f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(scaleAtArrival, 1.5f, 1e-3f);
  EXPECT_FALSE(iconRef);
  EXPECT_TRUE(Icons().empty());
}

TEST_F(FlyobjectManagerTest, CoinsWithoutAPictureFlyWithout) {
  manager_->CreateFlyObjects(3, start_, target_, FlyObjectType::Coins, nullptr, nullptr);
  ui_.world.StepSeconds(0.4f);
  ASSERT_EQ(Icons().size(), 3u);
  for (GameObject* icon : Icons()) EXPECT_EQ(icon->GetComponent<ui::Image>()->sprite(), nullptr);
}

TEST_F(FlyobjectManagerTest, LaunchGapsRunOnRealTimeAtTimeScaleZero) {
  Time::SetTimeScale(0);
  int completed = 0;
  std::vector<float> launches;
  auto inner = manager_->flyingObjectTemplate;
  // The wrapper notes the time and hands over to the original template. That one is captured by
  // value because the member is being replaced: calling the member from here would call this
  // wrapper again without end.
  manager_->flyingObjectTemplate = [&, inner](Transform* parent) {
    launches.push_back(Time::unscaledTime());
    return inner(parent);
  };
  manager_->CreateFlyObjects(6, start_, target_, FlyObjectType::None, nullptr,
                             [&] { ++completed; });
  // Six gaps of at most 0.1 s, each overshooting by up to one frame: 0.6 + 0.1 = 0.7 s. The sixth
  // gap follows the last launch and comes before completion.
  ui_.world.StepSeconds(6 * 0.1f + 6 * kFrame);
  ASSERT_EQ(launches.size(), 6u);
  EXPECT_EQ(completed, 1);
  for (size_t i = 1; i < launches.size(); ++i) {
    const float gap = launches[i] - launches[i - 1];
    EXPECT_GE(gap, 0.01f - 1e-4f);
    EXPECT_LE(gap, 0.1f + kFrame + 1e-4f);
  }
  // The icons were launched but have not begun to grow, since their animation waits for game time.
  for (GameObject* icon : Icons()) EXPECT_EQ(icon->transform()->localScale().x, 0);
  Time::SetTimeScale(1);
}

TEST_F(FlyobjectManagerTest, ADestroyedManagerEndsItsFlightsQuietly) {
  int arrivals = 0, completed = 0;
  manager_->CreateFlyObjects(
      5, start_, target_, FlyObjectType::None, [&] { ++arrivals; }, [&] { ++completed; });
  ui_.world.StepSeconds(0.1f);
  // Destroyed in the middle of the launches. The 1.5 s that follow would be long enough for
  // flights to land, so zero counts mean that neither callback outlives the manager.
  Destroy(manager_->gameObject());
  ui_.world.StepSeconds(1.5f);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(completed, 0);
}

TEST_F(FlyobjectManagerTest, TheNewestManagerIsTheInstance) {
  EXPECT_EQ(FlyobjectManager::GetInstance(), manager_);
  FlyobjectManager* second = BuildFlyobjectManager(ui_.canvasTransform());
  EXPECT_EQ(FlyobjectManager::GetInstance(), second);
}

}  // namespace
