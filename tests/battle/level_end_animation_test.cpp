// The victory and defeat panels' motion: lights growing in one after another and turning at
// their own periods, StopAnimations leaving nothing running, and the defeat content popping in.
#include <gtest/gtest.h>

#include "battle/ui/level_end_animations.h"
#include "battle_fixture.h"
#include "engine/tween/tween.h"

namespace {

class LevelEndAnimationTest : public BattleFixture {
 protected:
  engine::ui::RectTransform* MakeRect(const std::string& name) {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name);
    return engine::ui::GetRectTransform(go);
  }
  // The light's turn about z in degrees, 0 to 360.
  static float Turn(engine::Transform* t) {
    // Brings a negative angle into the range, so -90 reads as 270 and a turn can be compared with
    // one positive number.
    float z = t->localEulerAngles().z;
    return z < 0 ? z + 360 : z;
  }
};

TEST_F(LevelEndAnimationTest, LightsGrowInTurnAndTurnAtTheirPeriods) {
  world_->BeginBuild();
  auto* anim = engine::GameObject::Create("Victory")->AddComponent<AnimateVictory>();
  for (int i = 0; i < 3; ++i) anim->rotatingLights.push_back(MakeRect("Light"));
  // Two periods for three lights: the list repeats, so the third light takes 4 s again, as the 90
  // degrees expected of it below show.
  anim->rotationSpeeds = {4, 6};
  anim->backgroundGlow = MakeRect("Glow");
  world_->EndBuild();
  engine::Time::SetTimeScale(1);

  anim->Animate();
  Step(0.05f);
  EXPECT_GT(anim->rotatingLights[0]->localScale().x, 0);
  EXPECT_EQ(anim->rotatingLights[1]->localScale().x, 0) << "the second grows after 0.1 s";
  EXPECT_EQ(anim->rotatingLights[2]->localScale().x, 0);
  // Now at 0.15 s, between the second light's start and the third's.
  Step(0.1f);
  EXPECT_GT(anim->rotatingLights[1]->localScale().x, 0);
  EXPECT_EQ(anim->rotatingLights[2]->localScale().x, 0) << "the third after 0.2 s";
  Step(0.15f);
  // At 0.3 s even the third light, which began at 0.2 s, is full size, so one light grows within
  // 0.1 s.
  for (const auto& light : anim->rotatingLights) EXPECT_NEAR(light->localScale().x, 1, 1e-4f);

  // At 1 s: a quarter turn of a 4 s light, a sixth of the 6 s one.
  Step(0.7f);
  // 360 / 4 = 90 and 360 / 6 = 60 degrees; the margin of 2 allows for the steps not landing
  // exactly on 1 s.
  EXPECT_NEAR(Turn(anim->rotatingLights[0].get()), 90, 2);
  EXPECT_NEAR(Turn(anim->rotatingLights[1].get()), 60, 2);
  EXPECT_NEAR(Turn(anim->rotatingLights[2].get()), 90, 2);
  EXPECT_GT(anim->backgroundGlow->localScale().x, 1.0f) << "the glow pulses above 1";

  engine::Time::SetTimeScale(0);  // on game time: frozen while paused
  const float frozen = Turn(anim->rotatingLights[0].get());
  Step(1);
  EXPECT_FLOAT_EQ(Turn(anim->rotatingLights[0].get()), frozen);
}

TEST_F(LevelEndAnimationTest, StopRightAfterAnimateLeavesEverythingAtRest) {
  world_->BeginBuild();
  auto* anim = engine::GameObject::Create("Victory")->AddComponent<AnimateVictory>();
  // The empty slot must be passed over by both Animate and StopAnimations.
  anim->rotatingLights = {MakeRect("Light"), nullptr, MakeRect("Light")};  // one unset
  anim->backgroundGlow = MakeRect("Glow");
  auto* confetti = MakeRect("Confetti")->gameObject()->AddComponent<engine::UiParticles>();
  confetti->rateOverTime = 50;
  anim->confettiParticles = confetti;
  world_->EndBuild();
  engine::Time::SetTimeScale(1);

  anim->Animate();
  Step(0.5f);
  anim->StopAnimations();
  // Index 1 is left out because it is null. The casts give the braced list a single element type.
  for (engine::Transform* t : {static_cast<engine::Transform*>(anim->rotatingLights[0].get()),
                               static_cast<engine::Transform*>(anim->rotatingLights[2].get()),
                               static_cast<engine::Transform*>(anim->backgroundGlow.get())}) {
    // Rest means scale 0, hidden, and not the full size the lights had reached by 0.5 s.
    EXPECT_EQ(t->localScale().x, 0);
    EXPECT_FALSE(engine::Tween::IsTweening(t));
  }
  // At 50 particles a second, half a second is time for about 25, so stopping has to clear the
  // live ones as well as end the emission.
  EXPECT_EQ(confetti->particleCount(), 0);
  EXPECT_FALSE(confetti->isPlaying());
}

TEST_F(LevelEndAnimationTest, DefeatContentPopsInOnceTheComponentStarts) {
  world_->BeginBuild();
  auto* anim = engine::GameObject::Create("Defeat")->AddComponent<AnimateDefeat>();
  anim->popupContent = MakeRect("Content");
  anim->backgroundGlow = MakeRect("Glow");
  world_->EndBuild();
  engine::Time::SetTimeScale(1);
  // Nothing here calls an animate method: the first frame starts the component, and that starts
  // the motion.
  world_->StepFrames(1);
  EXPECT_LT(anim->popupContent->localScale().x, 0.2f);
  Step(0.55f);
  EXPECT_NEAR(anim->popupContent->localScale().x, 1, 1e-4f);
  EXPECT_TRUE(engine::Tween::IsTweening(anim->popupContent.get())) << "the shake after it";
  // 1.15 s after the first frame the shake is over, while the glow is still being tweened.
  Step(0.6f);
  EXPECT_FALSE(engine::Tween::IsTweening(anim->popupContent.get()));
  EXPECT_TRUE(engine::Tween::IsTweening(anim->backgroundGlow.get())) << "the glow turns on";
}

}  // namespace
