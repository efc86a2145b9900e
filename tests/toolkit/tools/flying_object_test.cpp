/*
 * Steps a world through the flight of an icon, which pops in, moves, shrinks, calls back, sounds
 * its arrival and removes itself, and then through a spawner that launches several of them.
 * Callback and sound both append to one list, so their order and their absence can be checked.
 * Times are sums of the flight's phases plus a few frames of slack, so changing a default duration
 * means revisiting the steps here.
 */
#include "toolkit/tools/flying_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine_scheduler.h"
#include "engine/scene/prefab.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/object_manager.h"

using namespace engine;
using Deshavel::Model::FlyingObject;

namespace {

constexpr float kFrame = 1.0f / 60;

class FlyingObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlyingObject::SetArrivalSound([this] { calls_.push_back("click"); });
  }
  // The sound is set on the class and captures this fixture, so it has to be cleared before the
  // fixture goes away.
  void TearDown() override { FlyingObject::SetArrivalSound(nullptr); }

  FlyingObject* MakeIcon(Vector3 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Icon", parent);
    // Set after parenting and in world space, so the start point is the same whatever the parent's
    // transform is.
    go->transform()->SetPosition(at);
    return go->AddComponent<FlyingObject>();
  }

  World world_;
  std::vector<std::string> calls_;
};

TEST_F(FlyingObjectTest, DefaultsPopShrinkArriveThenCallBackAndClick) {
  FlyingObject* icon = MakeIcon({5, 0, 0});
  // Handles, because the icon destroys itself on arrival and the raw pointer would then dangle.
  Ref<FlyingObject> ref(icon);
  Ref<Transform> t(icon->transform());
  RoutineHandle flight = icon->Fly({0, 3, 0}, [this] { calls_.push_back("arrived"); });
  // Checked before any step: Fly itself sets the scale to zero, so the icon is never seen at full
  // size first.
  EXPECT_FLOAT_EQ(t->localScale().x, 0);
  // The pop takes 0.3 seconds and the extra two frames absorb rounding to frame boundaries.
  world_.StepSeconds(0.3f + 2 * kFrame);
  EXPECT_NEAR(t->localScale().x, 0.7f, 0.02f);
  EXPECT_TRUE(calls_.empty());
  // Brings the total to about 0.93 seconds, shortly before arrival, so the icon and its routine
  // must both still exist.
  world_.StepSeconds(0.6f);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(RoutineScheduler::Current()->IsRunning(flight));
  world_.StepSeconds(0.1f + 3 * kFrame);
  EXPECT_FALSE(ref) << "the icon removes itself on arrival";
  EXPECT_EQ(calls_, (std::vector<std::string>{"arrived", "click"}));
  EXPECT_FALSE(RoutineScheduler::Current()->IsRunning(flight));
}

TEST_F(FlyingObjectTest, ReachesTheDestinationAtItsFinalScale) {
  FlyingObject* icon = MakeIcon({5, 0, 0});
  Transform* t = icon->transform();
  Vector3 seen;
  float scaleSeen = 0;
  // Position and scale are read inside the callback, the last moment at which the icon is known to
  // exist.
  icon->Fly({0, 3, 0}, [&] {
    seen = t->position();
    scaleSeen = t->localScale().x;
  });
  world_.StepSeconds(1.2f);
  EXPECT_NEAR(seen.x, 0, 1e-3f);
  EXPECT_NEAR(seen.y, 3, 1e-3f);
  EXPECT_NEAR(scaleSeen, 0.5f, 1e-3f);
}

TEST_F(FlyingObjectTest, ATweenStoppedFromOutsideLetsTheFlightGoOn) {
  FlyingObject* icon = MakeIcon({5, 0, 0});
  icon->Fly(
      {0, 0, 0}, [this] { calls_.push_back("arrived"); }, 1.0f, 1.5f);
  world_.StepSeconds(0.1f);
  // A flight that waited for its tween to complete, and not merely to end, would hang here and
  // never arrive.
  Tween::Kill(icon->transform());  // ends the pop (and the move) where they are
  world_.StepSeconds(1.0f);
  EXPECT_EQ(calls_, (std::vector<std::string>{"arrived", "click"}));
}

TEST_F(FlyingObjectTest, DestroyedMidFlightNeitherCallsBackNorClicks) {
  struct Case {
    const char* what;
    bool destroyParent;
    float at;
  };
  for (Case c :
       {Case{"icon during the pop", false, 0.1f}, Case{"icon while settling", false, 0.6f},
        Case{"owner during the pop", true, 0.1f}, Case{"owner while settling", true, 0.6f}}) {
    SCOPED_TRACE(c.what);
    calls_.clear();
    GameObject* owner = GameObject::Create("Owner");
    FlyingObject* icon = MakeIcon({5, 0, 0}, owner->transform());
    icon->Fly({0, 0, 0}, [this] { calls_.push_back("arrived"); });
    world_.StepSeconds(c.at);
    // Destroying the owner takes the icon with it, so both routes have to end the flight silently.
    Destroy(c.destroyParent ? static_cast<Object*>(owner) : icon->gameObject());
    // Longer than a whole flight, so one that had survived would have called back by now.
    world_.StepSeconds(1.5f);
    EXPECT_TRUE(calls_.empty());
    // Clears the owner that outlived its icon; in the other cases it is already destroyed and must
    // not be touched.
    if (!c.destroyParent) Destroy(owner);
  }
}

// ---- the stand-alone spawner ----

class ObjectManagerTest : public FlyingObjectTest {
 protected:
  // Returns a configured spawner that has not started yet. Launching begins with the first world
  // step, so every field set here is in place by then.
  Deshavel::ObjectManager* MakeSpawner(int count, Vector2 delays) {
    // The builder runs once for each icon made, which makes it the place to count launches and
    // note their times.
    Prefab iconTemplate("FlyIcon", [this](GameObject& go) {
      go.AddComponent<FlyingObject>();
      ++launched_;
      // Unscaled time, to match the launch delays, which go on even at time scale zero.
      launchTimes_.push_back(Time::unscaledTime());
    });
    GameObject* go = GameObject::Create("Spawner");
    auto* spawner = go->AddComponent<Deshavel::ObjectManager>();
    spawner->FlyingObjectTemplate = iconTemplate;
    spawner->SpawnPoint = GameObject::Create("SpawnPoint")->transform();
    spawner->SpawnPoint->SetPosition({10, 10, 5});
    spawner->ObjectCount = count;
    spawner->SpawnRadious = 2;
    spawner->SpawnDelayRange = delays;
    spawner->CounterText = GameObject::Create("Counter")->AddComponent<ui::Text>();
    // A text the spawner would not write itself, so a test can tell an untouched counter from an
    // updated one.
    spawner->CounterText->SetText("start");
    return spawner;
  }

  int launched_ = 0;
  std::vector<float> launchTimes_;
};

TEST_F(ObjectManagerTest, NoObjectsLaunchNothingAndLeaveTheCounter) {
  Deshavel::ObjectManager* spawner = MakeSpawner(0, {0.2f, 0.2f});
  world_.StepSeconds(2);
  EXPECT_EQ(launched_, 0);
  EXPECT_EQ(spawner->CounterText->text(), "start");
}

TEST_F(ObjectManagerTest, LaunchesInsideTheSquareAtFixedGapsAndCountsEachArrival) {
  Deshavel::ObjectManager* spawner = MakeSpawner(5, {0.2f, 0.2f});
  std::vector<std::string> shown;
  std::vector<float> pulses;
  world_.Step(kFrame);  // the start launches the first
  ASSERT_EQ(launched_, 1);
  // Launched icons are children of the spawner, which is how they are found here and why they die
  // with it.
  for (const auto& child : spawner->gameObject()->children()) {
    Vector3 p = child->transform()->position();
    // The spawn value of 2 is a half side: x and y lie between 8 and 12 around the point at 10.
    EXPECT_LE(std::abs(p.x - 10), 2.0f);
    EXPECT_LE(std::abs(p.y - 10), 2.0f);
    // The spawn point has z = 5, yet icons start on the zero plane.
    EXPECT_EQ(p.z, 0);
  }
  // Five seconds, ample for the last launch at about 0.8 seconds plus a flight of roughly one.
  for (int i = 0; i < 300; ++i) {
    world_.Step(kFrame);
    const std::string& text = spawner->CounterText->text();
    // Notes a text only when it changes, first against "start" and then against the last one seen.
    // Arrivals 0.2 seconds apart fall in different frames, so no number is skipped.
    if (shown.empty() ? text != "start" : text != shown.back()) {
      shown.push_back(text);
      pulses.push_back(spawner->transform()->localScale().x);
    }
  }
  ASSERT_EQ(launchTimes_.size(), 5u);
  for (size_t i = 1; i < launchTimes_.size(); ++i)
    EXPECT_NEAR(launchTimes_[i] - launchTimes_[i - 1], 0.2f, kFrame + 1e-4f);
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(spawner->currentValue(), 5);
  for (float s : pulses) EXPECT_LT(s, 1.0f) << "each arrival pulses the spawner";
  EXPECT_NEAR(spawner->transform()->localScale().x, 1, 1e-4f);
}

TEST_F(ObjectManagerTest, AtTimeScaleZeroLaunchesGoOnWhileTheFlightsStandStill) {
  Time::SetTimeScale(0);
  Deshavel::ObjectManager* spawner = MakeSpawner(4, {0.2f, 0.2f});
  world_.StepSeconds(1.0f);
  // Launches fall at about 0, 0.2, 0.4 and 0.6 seconds, all within the second just stepped.
  EXPECT_EQ(launched_, 4);
  EXPECT_EQ(spawner->currentValue(), 0);
  for (const auto& child : spawner->gameObject()->children())
    EXPECT_EQ(child->transform()->localScale().x, 0) << "not even popped in";
  // Lets the waiting flights run, and also restores the global scale for later tests.
  Time::SetTimeScale(1);
  world_.StepSeconds(1.2f);
  EXPECT_EQ(spawner->currentValue(), 4);
}

TEST_F(ObjectManagerTest, ADestroyedSpawnerStopsLaunching) {
  Deshavel::ObjectManager* spawner = MakeSpawner(5, {0.2f, 0.2f});
  world_.StepSeconds(0.3f);
  // Taken from the run instead of fixed, so the check does not depend on how many icons fit into
  // 0.3 seconds.
  const int before = launched_;
  Destroy(spawner->gameObject());
  world_.StepSeconds(2);
  EXPECT_EQ(launched_, before);
  EXPECT_TRUE(calls_.empty()) << "its icons went with it";
}

}  // namespace
