/*
 * Steps animators and particle systems by fixed amounts of time and checks the state names,
 * positions, particle counts and log lines that follow. The animator tests share a controller
 * whose clips each hold their own x, so x tells which clip is posing the object and y how far it
 * has played. The fixtures build a World before they create objects in it. Tests then either
 * advance one component directly or step the whole world, which also brings in the time scale.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// x stays constant and y climbs from 0 to 10 over the clip's 1 s, so y is ten times the clip time:
// 0.5 s gives 5.
std::shared_ptr<AnimationClip> MoveClip(const std::string& name, float x, bool loop = true) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = 1;
  clip->loop = loop;
  clip->tracks.push_back(
      {"", AnimatedProperty::LocalPosition, {{0, {x, 0, 0, 0}, ""}, {1, {x, 10, 0, 0}, ""}}});
  return clip;
}

// Move switches between Idle and Walk for as long as it holds its value, while Fire leads to
// Attack from wherever the animator is. Attack has no condition to leave by and its clip does not
// loop, so only its exit time brings it back to Idle.
std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Move", AnimatorParameterType::Bool},
                   {"Fire", AnimatorParameterType::Trigger},
                   {"AnimationSpeed", AnimatorParameterType::Float, 1},
                   {"Direction", AnimatorParameterType::Int, 1}};
  c->states = {{"Idle", MoveClip("idle", 0)},
               {"Walk", MoveClip("walk", 100)},
               {"Attack", MoveClip("attack", 200, false)}};
  c->transitions = {
      {"Idle", "Walk", {{"Move", ConditionMode::If}}, false, 1, 0},
      {"Walk", "Idle", {{"Move", ConditionMode::IfNot}}, false, 1, 0},
      {"", "Attack", {{"Fire", ConditionMode::If}}, false, 1, 0},
      {"Attack", "Idle", {}, true, 1, 0},
  };
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the world already exists when the object is
  // created.
  AnimatorTest() {
    animator = GameObject::Create("pusher")->AddComponent<Animator>();
    animator->SetController(Controller());
  }
  float x() const { return animator->transform()->localPosition().x; }
  World world;
  Animator* animator;
};

TEST_F(AnimatorTest, ParametersByNameAndHashAreOneValue) {
  const int hash = Animator::StringToHash("AnimationSpeed");
  EXPECT_EQ(hash, Animator::StringToHash("AnimationSpeed"));
  EXPECT_NE(hash, Animator::StringToHash("Direction"));
  EXPECT_FLOAT_EQ(animator->GetFloat("AnimationSpeed"), 1);  // authored default
  // Written by hash and read by name; Direction below goes the other way round.
  animator->SetFloat(hash, 2.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("AnimationSpeed"), 2.5f);
  animator->SetInteger("Direction", 3);
  EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Direction")), 3);

  // Starts capturing only after the valid calls. The two lines expected are one for both SetFloat
  // calls and one for the unknown "Nope".
  LogCapture log;
  animator->SetFloat("Direction", 1);  // wrong type: refused
  animator->SetFloat("Direction", 1);  // reported once
  animator->SetBool("Nope", true);
  EXPECT_EQ(animator->GetInteger("Direction"), 3);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AnimatorTest, ConditionsTriggersAndExitTimeMoveBetweenStates) {
  world.Step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetBool("Move", true);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  // Move is still true, so Walk's way back to Idle stays shut and x settles on Walk's 100.
  animator->Advance(0.5f);
  EXPECT_FLOAT_EQ(x(), 100);

  animator->SetTrigger("Fire");  // from any state; the trigger is used up
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Attack");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Attack");  // not restarted by "any state"
  // Move is still true here too, so ending in Idle also shows that one Advance does not go on from
  // Attack through Idle to Walk.
  animator->Advance(1.0f);                            // exit time reached
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheLeavingPoseIntoTheEnteringOne) {
  animator->Play("Idle");
  animator->CrossFade("Walk", 0.5f);  // half of Idle's 1 s
  EXPECT_TRUE(animator->isInTransition());
  animator->Advance(0.25f);
  EXPECT_NEAR(x(), 50, 1e-3);  // halfway between 0 and 100
  // 0.25 + 0.3 = 0.55 s, past the 0.5 s fade. Move is false, so the checks below also need this
  // Advance not to take Walk's transition to Idle as well.
  animator->Advance(0.3f);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_FLOAT_EQ(x(), 100);

  // An unknown state name leaves the current state alone and costs one log line.
  LogCapture log;
  animator->CrossFade("Missing", 0.1f);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AnimatorTest, SpeedScalesClipTime) {
  animator->SetBool("Move", true);  // or Walk would leave for Idle at once
  animator->Play("Walk");
  animator->speed = 2;
  // 0.25 s at speed 2 is 0.5 s of clip time, hence y = 5. At speed 0 a whole further second must
  // leave that pose unchanged.
  animator->Advance(0.25f);
  EXPECT_NEAR(animator->transform()->localPosition().y, 5, 1e-3);
  animator->speed = 0;
  animator->Advance(1);
  EXPECT_NEAR(animator->transform()->localPosition().y, 5, 1e-3);
}

// Whatever time a clip is given (an absurd speed makes it infinite, then NaN), sampling stays
// within the keys: a looping and a one-shot clip, three bad times each and a huge speed.
TEST(AnimatorSamplingTest, AnyClipTimeSamplesWithinTheKeys) {
  World world;
  auto controller = std::make_shared<AnimatorController>();
  for (bool loop : {true, false}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = loop ? "loop" : "once";
    clip->length = 1;
    clip->loop = loop;
    // Keys away from 0, so a read past the keys (zeros) shows.
    clip->tracks.push_back(
        {"",
         AnimatedProperty::LocalPosition,
         {{0, {0, 5, 0, 0}, ""}, {0.5f, {0, 7, 0, 0}, ""}, {1, {0, 10, 0, 0}, ""}}});
    // No transitions are added, so only Play chooses the state.
    controller->states.push_back({clip->name, clip});
  }
  auto* animator = GameObject::Create("a")->AddComponent<Animator>();
  animator->SetController(controller);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const char* state : {"loop", "once"}) {
    for (float seconds : {inf, nan, -inf}) {
      animator->Play(state);
      // Needed for the second clip, because the first one's pass ends with speed at the largest
      // float.
      animator->speed = 1;
      animator->Advance(seconds);
      const float y = animator->transform()->localPosition().y;
      // Comparisons with NaN are false, so a NaN position fails here as well as one outside the
      // keys.
      EXPECT_TRUE(y >= 5 && y <= 10) << state << " " << seconds << ": " << y;
    }
    animator->Play(state);
    animator->speed = std::numeric_limits<float>::max();
    // The largest float times 2 overflows to infinity. Play is not called between these frames, so
    // the later ones start from whatever clip time the first one left.
    for (int i = 0; i < 3; ++i) {
      animator->Advance(2);
      const float y = animator->transform()->localPosition().y;
      EXPECT_TRUE(y >= 5 && y <= 10) << state << " frame " << i << ": " << y;
    }
  }
}

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    // A fixed seed keeps the random draws the same from run to run.
    Random::InitState(7);
    ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // With true, Stop also removes live particles. Together with the zero rate this leaves
    // emission to each test's own bursts, rate or Emit.
    ps->Stop(true);
    ps->rateOverTime = 0;
    ps->looping = false;
    ps->duration = 1;
    // Equal bounds take the randomness out, so a particle's death can be timed exactly.
    ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
  }
  World world;
  ParticleSystem* ps;
};

TEST_F(ParticleTest, BurstParticlesLiveTheirLifetimeThenTheSystemStops) {
  ps->bursts = {{0, 20}, {0.6f, 5}};
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 20);
  ps->Simulate(0.45f);  // 0.55 s: the first burst has died
  EXPECT_EQ(ps->particleCount(), 0);
  // 0.65 s: the burst set for 0.6 s has fired, and its particles live until 1.1 s.
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->isPlaying());
  ps->Simulate(1);  // past the duration and every lifetime
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, RateLoopingStopAndClear) {
  ps->rateOverTime = 10;
  ps->looping = true;
  // Longer than the 3.5 s simulated, so no particle dies of age and the count shows emission
  // alone: 10 a second for 2.5 s is 25.
  ps->startLifetimeMin = ps->startLifetimeMax = 10;
  ps->Play();
  ps->Simulate(2.5f);  // loops twice and a half
  EXPECT_NEAR(ps->particleCount(), 25, 1);
  // Without the argument, Stop ends emission only, and the system still counts as playing while
  // particles live.
  ps->Stop();
  ps->Simulate(1);
  EXPECT_NEAR(ps->particleCount(), 25, 1);  // stopped emitting, old ones live on
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, GravityAndColourOverLifetime) {
  // No starting speed, so gravity alone moves the particle.
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->gravityModifier = 1;
  ps->colorOverLifetime = true;
  ps->Emit(1);
  // Half of the 0.5 s lifetime, where the alpha should have faded to one half. Under a gravity of
  // about 9.8 the fall is about 0.31, so the -0.2 bound leaves room for the way motion is stepped.
  ps->Simulate(0.25f);
  ASSERT_EQ(ps->particleCount(), 1);
  const auto& p = ps->particles()[0];
  EXPECT_LT(p.position.y, -0.2f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.01f);
  ps->maxParticles = 3;
  // One particle is alive and the cap is 3, so only two of these ten fit. p may point into the
  // particle list, so don't read it after this call.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, FramesUseGameTimeUnlessToldOtherwise) {
  ps->bursts = {{0, 4}};
  ps->Play();
  // The scale is static and outlasts the test, so it is put back at the end. The checks are
  // EXPECTs, which don't return early, so that line is reached even when one fails.
  Time::SetTimeScale(0);
  world.StepFrames(60, 1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 0);  // paused game time: nothing emitted
  ps->useUnscaledTime = true;
  world.StepFrames(2, 1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 4);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine
