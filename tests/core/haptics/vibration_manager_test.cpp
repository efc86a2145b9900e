/*
 * Plays haptics through a recording device and counts what reaches it, to check the spacing
 * between impacts. An ordinary impact needs more than 100 ms of scaled game time since the last
 * one played, while a forced one skips that test but still restarts the wait.
 */
#include "core/haptics/vibration_manager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class VibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<RecordingHaptics>();
    // The raw pointer is taken before ownership moves to Haptics, so the test can still read the
    // recording.
    played_ = device.get();
    Haptics::SetDevice(std::move(device));
    vm_ = GameObject::Create("vibration")->AddComponent<VibrationManager>();
  }
  // Steps game time forward by `ms` milliseconds in one frame.
  void Advance(double ms) { world_.Step(static_cast<float>(ms / 1000.0)); }
  size_t count() const { return played_->played.size(); }

  World world_;
  RecordingHaptics* played_ = nullptr;
  VibrationManager* vm_ = nullptr;
};

TEST_F(VibrationTest, SpacingRule) {
  // Raises the limit on a single frame's time, so that a 100 ms step counts in full.
  Time::SetMaximumDeltaTime(10);
  vm_->PlayHapticLight();
  EXPECT_EQ(count(), 1u) << "the first always plays";
  vm_->PlayHapticMedium();
  EXPECT_EQ(count(), 1u) << "a second in the same frame is skipped";
  Advance(100);
  vm_->PlayHapticHeavy();
  EXPECT_EQ(count(), 1u) << "exactly 100 ms later is still too soon";
  Advance(1);
  vm_->PlayHapticHeavy();
  EXPECT_EQ(count(), 2u) << "101 ms later it plays";
  EXPECT_EQ(played_->played.back(), HapticImpact::Heavy);
}

TEST_F(VibrationTest, TimeScaleZeroHoldsTheClock) {
  Time::SetTimeScale(0);
  vm_->PlayHapticLight();
  // Ten frames of 50 ms would be ample time, but at scale zero the clock stands still.
  for (int i = 0; i < 10; ++i) {
    Advance(50);
    vm_->PlayHapticLight();
  }
  EXPECT_EQ(count(), 1u);
  Time::SetTimeScale(1);
  Advance(150);
  vm_->PlayHapticLight();
  EXPECT_EQ(count(), 2u);
}

TEST_F(VibrationTest, OffPlaysNothingAndKeepsTheStamp) {
  vm_->SetVibration(false);
  vm_->PlayHapticLight();
  vm_->PlayHapticLightForced();
  EXPECT_EQ(count(), 0u);
  vm_->ToggleVibration(1);
  EXPECT_TRUE(vm_->IsVibrationOn());
  vm_->PlayHapticLight();
  EXPECT_EQ(count(), 1u) << "no stamp was recorded while off, so this is the first";
}

TEST_F(VibrationTest, ForcedPlaysAtOnceAndRestartsTheSpacing) {
  vm_->PlayHapticLight();
  vm_->PlayHapticMediumForced();
  EXPECT_EQ(count(), 2u);
  Advance(60);
  vm_->PlayHapticLightForced();
  Advance(60);
  // By now 120 ms have passed since the first impact, so only the restart by the forced one holds
  // this back.
  vm_->PlayHapticLight();
  EXPECT_EQ(count(), 3u) << "60 ms after the forced one is too soon";
}

TEST_F(VibrationTest, LaterManagerDestroysItsObject) {
  Ref<GameObject> second(GameObject::Create("second"));
  second->AddComponent<VibrationManager>();
  EXPECT_FALSE(second);
  EXPECT_EQ(VibrationManager::instance, vm_);
}

}  // namespace
