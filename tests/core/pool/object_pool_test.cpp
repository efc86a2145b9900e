/*
 * Tests a pool that hands out objects by template name and takes them back for reuse. GetObject
 * reuses an idle object or builds a new one; ReturnToPool runs the reset, then switches the object
 * off and files it under the pool, at once or after a delay in game time. The fixture gives each
 * test a fresh world with one pool and a template that numbers its copies. Pooled effects go the
 * same round but return themselves when their duration is over. Other tests cover objects
 * destroyed while idle, a second pool and scene loads.
 */
#include "core/pool/object_pool.h"

#include <gtest/gtest.h>

#include "core/pool/disposable_particles.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

struct Bullet : Component {
  int id = 0;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { pool_ = GameObject::Create("Pool")->AddComponent<ObjectPool>(); }

  World world_;
  ObjectPool* pool_ = nullptr;
  int made_ = 0;
  // Runs once for each copy built, so made_ counts builds and stays as it is when an object is
  // reused.
  Prefab bullet_{"Bullet", [this](GameObject& go) { go.AddComponent<Bullet>()->id = made_++; }};
};

TEST_F(ObjectPoolTest, RegistersItselfAsTheScenesPool) {
  EXPECT_EQ(ObjectPool::instance(), pool_);
}

TEST_F(ObjectPoolTest, ColdTakeMakesACopyNamedExactlyAsTheTemplate) {
  auto* parent = GameObject::Create("Field");
  GameObject* a = pool_->GetObject(bullet_, true, {1, 2, 0}, Quaternion::Euler({0, 0, 90}),
                                   parent->transform());
  ASSERT_NE(a, nullptr);
  // The exact name matters because returned objects are filed under it; a changed name would lead
  // to another queue.
  EXPECT_EQ(a->name(), "Bullet");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 0));
  EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-3);

  GameObject* idle = pool_->GetObject(bullet_);  // defaults: inactive, at the origin, a root
  EXPECT_FALSE(idle->activeSelf());
  EXPECT_EQ(idle->transform()->parent(), nullptr);
  EXPECT_EQ(pool_->IdleCount("Bullet"), 0) << "filed only when returned";
}

TEST_F(ObjectPoolTest, ReturnedObjectsComeBackFirstInFirstOut) {
  GameObject* a = pool_->GetObject(bullet_, true);
  GameObject* b = pool_->GetObject(bullet_, true);
  pool_->ReturnToPool(a);
  pool_->ReturnToPool(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pool_->transform());
  EXPECT_EQ(pool_->IdleCount("Bullet"), 2);

  auto* parent = GameObject::Create("Field");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* again =
      pool_->GetObject(bullet_, true, {3, 4, 0}, Quaternion::identity(), parent->transform());
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->parent(), parent->transform());
  // The position passed is in world space: under a parent at x = 10 the object still stands at x =
  // 3, not at 13.
  EXPECT_EQ(again->transform()->position(), Vector3(3, 4, 0));
  EXPECT_EQ(pool_->GetObject(bullet_), b);
  // Four takes but only two builds, so both later ones were reuse.
  EXPECT_EQ(made_, 2);
}

TEST_F(ObjectPoolTest, KeepsThirtyIdleOfANameAndDestroysTheRest) {
  std::vector<Ref<GameObject>> taken;
  // All 31 are taken before the first goes back; returning inside this loop would hand out the
  // same object again. They are held as Ref because a Ref turns false when its object is
  // destroyed, which the check on the last one needs.
  for (int i = 0; i < 31; ++i) taken.emplace_back(pool_->GetObject(bullet_, true));
  for (auto& go : taken) pool_->ReturnToPool(go.get());
  EXPECT_EQ(pool_->IdleCount("Bullet"), 30);
  EXPECT_FALSE(taken.back()) << "the 31st is destroyed";
  // The step gives a removal that waits for the end of the frame time to finish before the
  // children are counted.
  world_.Step(0.016f);
  EXPECT_EQ(pool_->transform()->childCount(), 30);
}

TEST_F(ObjectPoolTest, DelayedReturnWaitsGameTimeAndResetRunsFirst) {
  GameObject* a = pool_->GetObject(bullet_, true);
  std::vector<bool> activeAtReset;
  pool_->ReturnToPool(a, 1.5f, [&] { activeAtReset.push_back(a->activeSelf()); });
  EXPECT_EQ(activeAtReset, std::vector<bool>{true}) << "reset runs at once, before the wait";

  Time::SetTimeScale(0);
  // Twice the delay of 1.5 seconds, but at time scale 0 none of it counts.
  world_.StepSeconds(3.0f);
  EXPECT_TRUE(a->activeSelf()) << "game time stands still";
  EXPECT_EQ(pool_->IdleCount("Bullet"), 0);

  Time::SetTimeScale(1);
  // 1.4 seconds and then 1.6 in all lie on either side of the 1.5 second delay, with room for the
  // length of a frame.
  world_.StepSeconds(1.4f);
  EXPECT_TRUE(a->activeSelf());
  world_.StepSeconds(0.2f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool_->IdleCount("Bullet"), 1);
}

TEST_F(ObjectPoolTest, MissingObjectsAreSkippedButResetStillRuns) {
  int resets = 0;
  pool_->ReturnToPool(nullptr, 0, [&] { ++resets; });
  GameObject* a = pool_->GetObject(bullet_, true);
  Destroy(a);
  // A destroyed object is treated like null: its reset runs, which makes two in all, but nothing
  // is filed.
  pool_->ReturnToPool(a, 0, [&] { ++resets; });
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(pool_->IdleCount("Bullet"), 0);

  // An idle object destroyed by other code is never handed out.
  GameObject* b = pool_->GetObject(bullet_, true);
  pool_->ReturnToPool(b);
  // Destroyed while it is already in the queue, so the next take has to pass over the dead entry
  // and build a new object.
  Destroy(b);
  GameObject* fresh = pool_->GetObject(bullet_, true);
  EXPECT_NE(fresh, b);
  EXPECT_TRUE(fresh->alive());
}

TEST_F(ObjectPoolTest, TemplatesWithOneNameShareAQueue) {
  // This template only sets a tag, so the object handed out for bullet_ below carries no Bullet
  // component. The name alone decides, and templates that share one must be interchangeable for
  // their callers.
  Prefab other("Bullet", [](GameObject& go) { go.tag = "other"; });
  GameObject* a = pool_->GetObject(other, true);
  pool_->ReturnToPool(a);
  EXPECT_EQ(pool_->GetObject(bullet_), a);
}

TEST_F(ObjectPoolTest, ASecondPoolRemovesOnlyItsOwnComponent) {
  auto* go = GameObject::Create("AnotherPool");
  Ref<ObjectPool> second(go->AddComponent<ObjectPool>());
  // False as soon as AddComponent is done: the second pool removes itself while it is being added,
  // and its object stays.
  EXPECT_FALSE(second);
  EXPECT_TRUE(go->alive());
  EXPECT_EQ(ObjectPool::instance(), pool_);
}

TEST(ObjectPoolScenes, TheNewScenesPoolRegistersAfterALoad) {
  World world;
  world.sceneManager().RegisterScene(
      0, "level", [](Scene&) { GameObject::Create("Pool")->AddComponent<ObjectPool>(); });
  world.sceneManager().LoadSceneNow(0);
  Ref<ObjectPool> first(ObjectPool::instance());
  ASSERT_TRUE(first);
  // The second load destroys the first pool and builds another. That one has to register, not take
  // itself for a surplus pool and go; the count of one shows that it stayed.
  world.sceneManager().LoadSceneNow(0);
  EXPECT_FALSE(first) << "destroyed with its scene";
  ASSERT_NE(ObjectPool::instance(), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<ObjectPool>().size(), 1u);
}

// ---- pooled effects -----------------------------------------------------------------------

class PooledEffectTest : public ObjectPoolTest {
 protected:
  // With playOnAwake off the particle system does not start by itself, and without looping its
  // duration of 2 seconds is the time until the return.
  Prefab spark_{"Spark", [](GameObject& go) {
                  auto* ps = go.AddComponent<ParticleSystem>();
                  ps->duration = 2;
                  ps->looping = false;
                  ps->playOnAwake = false;
                  go.AddComponent<DisposableParticles>();
                }};
};

TEST_F(PooledEffectTest, PlaysAndReturnsItselfAfterItsDurationDetached) {
  auto* holder = GameObject::Create("Enemy");
  GameObject* fx =
      pool_->GetObject(spark_, true, {1, 1, 0}, Quaternion::identity(), holder->transform());
  auto* ps = fx->GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  // 1.9 seconds and then 2.1 in all lie on either side of the duration of 2.
  world_.StepSeconds(1.9f);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->transform()->parent(), holder->transform());
  world_.StepSeconds(0.2f);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->transform()->parent(), pool_->transform());
  EXPECT_EQ(pool_->IdleCount("Spark"), 1);
  EXPECT_FALSE(ps->isEmitting());

  // Taken again it plays again and comes back again.
  EXPECT_EQ(pool_->GetObject(spark_, true), fx);
  EXPECT_TRUE(ps->isPlaying());
  world_.StepSeconds(2.1f);
  EXPECT_EQ(pool_->IdleCount("Spark"), 1);
}

TEST_F(PooledEffectTest, DeactivatedEarlyItIsNotReturned) {
  GameObject* fx = pool_->GetObject(spark_, true);
  world_.StepSeconds(0.5f);
  // Switching the effect off ends its pending return: 3 more seconds go well past the duration,
  // yet it is neither filed nor moved under the pool. Whoever switches it off early has to return
  // it.
  fx->SetActive(false);
  world_.StepSeconds(3.0f);
  EXPECT_EQ(pool_->IdleCount("Spark"), 0);
  EXPECT_EQ(fx->transform()->parent(), nullptr);
}

TEST_F(PooledEffectTest, WaitsGameTime) {
  GameObject* fx = pool_->GetObject(spark_, true);
  Time::SetTimeScale(0);
  world_.StepSeconds(5.0f);
  EXPECT_TRUE(fx->activeSelf());
  Time::SetTimeScale(1);
  world_.StepSeconds(2.1f);
  EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
