// Enemies and the fence: damage, numbers, flashes, damage over time, walking and attacking,
// knockback, predicted life, throws, and the mends for pooled reuse.
#include <cmath>

#include "engine/effects/floating_text.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "fight_fixture.h"

using engine::Vector3;

class EnemyTest : public FightFixture {
 protected:
  // Every damage number shown so far, as texts.
  std::vector<std::string> Numbers() const {
    std::vector<std::string> out;
    for (auto* t : engine::FindObjectsOfType<engine::FloatingText>(true))
      if (t->isShowing() && t->label()) out.push_back(t->label()->text());
    return out;
  }
};

TEST_F(EnemyTest, AHitBeyondTheHealthIsCutAndTheDeathComesBeforeTheDamageEvent) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::Bug, {0, 3, 0}, {0, 2, 0});  // 12 health
  ASSERT_FLOAT_EQ(e->Health(), 12);
  std::vector<std::string> order;
  float reported = -1;
  auto death = Enemy::OnDeath.Add([&](Enemy*) { order.push_back("death"); });
  e->OnGetDamage.Add([&](Enemy*, float d) {
    order.push_back("damage");
    reported = d;
  });
  e->TakeDamage(50, false);
  EXPECT_EQ(order, (std::vector<std::string>{"death", "damage"}));
  EXPECT_FLOAT_EQ(reported, 12);
  EXPECT_FLOAT_EQ(e->Health(), 0);
  EXPECT_FALSE(e->gameObject()->activeSelf());  // back in the pool
  e->TakeDamage(5, false);
  EXPECT_EQ(order.size(), 2u);
  Enemy::OnDeath.Remove(death);
}

TEST_F(EnemyTest, HitsWithinAFifthOfASecondAreSummedIntoOneNumber) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::SnailBig, {0, 3, 0}, {0, 2, 0});
  e->TakeDamage(1, false);  // shown at once, opening the 0.3 s gap
  Step(0.05f);
  for (int i = 0; i < 3; ++i) e->TakeDamage(4.2f, false);
  std::vector<std::string> shown = Numbers();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "13"), 0);
  Step(0.3f);
  shown = Numbers();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "13"), 1);
}

TEST_F(EnemyTest, DamageOverTimeTicksEveryHalfSecondOfGameTimeAndARepeatRestartsIt) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::SnailBig, {0, 3, 0}, {0, -3, 0}, nullptr, 10);  // 900 health
  std::vector<float> hits;
  e->OnGetDamage.Add([&](Enemy*, float d) { hits.push_back(d); });
  e->ApplyContinuousDamage(10, 1.2f);
  EXPECT_EQ(hits, (std::vector<float>{10}));
  engine::Time::SetTimeScale(0);
  Step(2);  // the ticks stand still with the time scale
  EXPECT_EQ(hits.size(), 1u);
  engine::Time::SetTimeScale(1);
  Step(1.25f);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FLOAT_EQ(hits[1], 2);
  EXPECT_FLOAT_EQ(hits[2], 2);
  EXPECT_NEAR(hits[3], 0.8f, 1e-4f);

  hits.clear();
  e->ApplyContinuousDamage(10, 1.2f);
  Step(0.55f);  // one tick of the first call
  e->ApplyContinuousDamage(5, 0.5f);
  Step(2);
  // 10, its first tick 2, then the second call's 5 and its one tick of 1: nothing more.
  EXPECT_EQ(hits, (std::vector<float>{10, 2, 5, 1}));
}

TEST_F(EnemyTest, AnEnemySpawnedInsideItsRangeWalksBackThenAttacksAfterOneCooldown) {
  Fence* fence = MakeFence();
  Play();
  // AlienCrab: range 0.12; a spawn 0.05 from the hit point walks 0.07 away from the fence.
  Enemy* e = Spawn(ENEMY_TYPE::AlienCrab, {0, 2.05f, 0}, {0, 2, 0}, fence);
  EXPECT_NEAR(e->enemyProperty.targetMoveLocalPos.y, 2.12f, 1e-4f);
  EXPECT_GT(e->enemyProperty.speedVec.y, 0);
  Step(0.5f);
  EXPECT_TRUE(e->isReachedToTargetPos());
  EXPECT_FLOAT_EQ(fence->Health(), fence->MaxHealth());
  Step(1.0f);  // one cooldown (1 s) and the 0.2 s hit delay
  EXPECT_FLOAT_EQ(fence->Health(), fence->MaxHealth() - 26);
  // A non-boss spends itself on its hit: it died, counted like any death, with no number.
  EXPECT_FLOAT_EQ(e->Health(), 0);
  EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(EnemyTest, ABossKeepsAttackingTheFence) {
  Fence* fence = MakeFence();
  Play();
  Enemy* boss = Spawn(ENEMY_TYPE::BugBoss, {0, 2.2f, 0}, {0, 2, 0}, fence);
  Step(5);
  EXPECT_GT(boss->Health(), 0);
  EXPECT_LE(fence->Health(), fence->MaxHealth() - 2 * 11);
}

TEST_F(EnemyTest, AnEnemySpawnedOnItsHitPointAttacksInPlace) {
  Fence* fence = MakeFence();
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::Bug, {0, 2, 0}, {0, 2, 0}, fence);
  EXPECT_FALSE(std::isnan(e->enemyProperty.targetMoveLocalPos.y));
  EXPECT_FLOAT_EQ(e->enemyProperty.speedVec.sqrMagnitude(), 0);
  Step(1.5f);
  EXPECT_FALSE(std::isnan(e->transform()->position().x));
  EXPECT_LT(fence->Health(), fence->MaxHealth());
}

TEST_F(EnemyTest, ReservedShotsSkipAnEnemyForOneSecondOfPlayThenItIsATargetAgain) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::SnailBig, {0, 3, 0}, {0, -3, 0});
  Sync();
  EXPECT_EQ(spawner_->GetNearestEnemyToShoot({0, 3, 0}, 1), e);
  e->DecreaseProbableLife(1000);
  EXPECT_TRUE(e->ProbablyWillBeDiedSoon());
  EXPECT_EQ(spawner_->GetNearestEnemyToShoot({0, 3, 0}, 5), nullptr);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  Step(3);  // not while the shop is open
  EXPECT_TRUE(e->ProbablyWillBeDiedSoon());
  Play();
  Step(0.9f);
  EXPECT_TRUE(e->ProbablyWillBeDiedSoon());
  Step(0.2f);
  EXPECT_FALSE(e->ProbablyWillBeDiedSoon());
  EXPECT_FLOAT_EQ(e->probableLife(), e->Health());
}

TEST_F(EnemyTest, AKnockbackPushesBackAlongThePathAndTheEnemyWalksAgain) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::Snail, {0, 3, 0}, {0, 2, 0});
  const float before = e->transform()->position().y;
  e->ApplyKnockback(0.3f);
  Step(0.12f);
  EXPECT_NEAR(e->transform()->position().y, before + 0.3f, 0.02f);
  EXPECT_FALSE(e->isReachedToTargetPos());
}

TEST_F(EnemyTest, TheKnockbackDirectionIsAgainstTheWalkAndZeroForAStandingEnemy) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::Snail, {0, 3, 0}, {0, 2, 0});
  struct Case {
    Vector3 speed;
    float x, y;
  } cases[] = {
      {{0, -2, 0}, 0, 1},         // walking down is pushed up
      {{3, 4, 7}, -0.6f, -0.8f},  // z plays no part
      {{0, 0, 5}, 0, 0},
      {{1e-6f, 0, 0}, 0, 0},  // below the threshold counts as standing
  };
  for (const Case& c : cases) {
    e->enemyProperty.speedVec = c.speed;
    const engine::Vector2 d = e->GetKnockbackDirection();
    EXPECT_NEAR(d.x, c.x, 1e-5f) << c.speed.x << "," << c.speed.y;
    EXPECT_NEAR(d.y, c.y, 1e-5f) << c.speed.x << "," << c.speed.y;
  }
  const Vector3 before = e->transform()->position();
  e->ApplyKnockback(0.3f);  // standing still: the push has no direction
  Step(0.12f);
  EXPECT_NEAR(e->transform()->position().x, before.x, 1e-4f);
}

TEST_F(EnemyTest, TheKnockbackKeyWorksOnlyInDebug) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::Snail, {0, 3, 0}, {0, 2, 0});
  engine::Time::SetTimeScale(0);
  auto press = [&] {
    engine::ScriptedInputSource keys;
    keys.KeyPress(0, engine::KeyCode::K).KeyRelease(1, engine::KeyCode::K);
    for (int f = 0; f < 12; ++f) {
      engine::Input::BeginFrame(keys);
      world_->Step(1.0f / 60);
    }
  };
  const float y0 = e->transform()->position().y;
  gm_->isDebug = false;
  press();
  EXPECT_FLOAT_EQ(e->transform()->position().y, y0);
  gm_->isDebug = true;
  engine::Time::SetTimeScale(1);  // the push itself runs on game time
  press();
  EXPECT_NEAR(e->transform()->position().y, y0 + 0.1f, 0.03f);
}

TEST_F(EnemyTest, FlightTimesOfThrows) {
  EXPECT_FLOAT_EQ(ProjectileThrowingEnemy::FlightTime(0.1f), 0.4f);
  EXPECT_NEAR(ProjectileThrowingEnemy::FlightTime(2.6f), 1.2f, 1e-5f);
  EXPECT_FLOAT_EQ(ProjectileThrowingEnemy::FlightTime(10), 2);
}

// Mend: a throw that lands after its thrower died and was taken again from the pool lands with
// the damage and point of the throw, and does not kill the new use of the object.
TEST_F(EnemyTest, AThrowLandingAfterItsThrowerWasReusedSparesTheNewEnemy) {
  Fence* fence = MakeFence();
  Play();
  Enemy* thrower = Spawn(ENEMY_TYPE::Eye, {0, 3.4f, 0}, {0, 2, 0}, fence);  // range 1.3, 9 damage
  Step(0.5f);
  ASSERT_TRUE(thrower->isReachedToTargetPos());
  Step(1 / 0.6f + 0.1f);            // it throws; the flight takes longer than 0.2 s
  thrower->TakeDamage(1000, true);  // killed by troops while its throw is in the air
  ASSERT_FALSE(thrower->gameObject()->activeSelf());
  // The spawner takes the same object again for a new enemy far from the fence.
  Enemy* reused = Spawn(ENEMY_TYPE::Eye, {1.5f, 4.5f, 0}, {1.5f, 2, 0}, fence, 3, false);
  ASSERT_EQ(reused, thrower);
  const float healthBefore = fence->Health();
  Step(2.5f);
  EXPECT_FLOAT_EQ(fence->Health(), healthBefore - 9);
  EXPECT_TRUE(reused->gameObject()->activeSelf());
  EXPECT_GT(reused->Health(), 0);
}

TEST_F(EnemyTest, ADelayedMeleeHitAfterReuseSparesTheNewEnemy) {
  Fence* fence = MakeFence();
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::Bug, {0, 2.12f, 0}, {0, 2, 0}, fence);
  Step(1.05f);  // the attack starts: the hit lands 0.2 s of real time later
  e->TakeDamage(1000, true);
  Enemy* reused = Spawn(ENEMY_TYPE::Bug, {1, 4, 0}, {1, 2, 0}, fence, 1, false);
  ASSERT_EQ(reused, e);
  Step(0.6f);
  EXPECT_FLOAT_EQ(fence->Health(), fence->MaxHealth() - 10);
  EXPECT_TRUE(reused->gameObject()->activeSelf());
}

TEST_F(EnemyTest, InitStartsAReusedEnemyClean) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::SnailBig, {0, 3, 0}, {0, 2, 0});
  e->TakeDamage(1, false);
  e->TakeDamage(2, false);  // a number pending within the gap
  e->DecreaseProbableLife(50);
  e->TakeDamage(1000, false);  // death flushes the pending number at once
  std::vector<std::string> shown = Numbers();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "89"), 1);
  Enemy* reused = Spawn(ENEMY_TYPE::SnailBig, {1, 3, 0}, {1, 2, 0}, nullptr, 1, false);
  ASSERT_EQ(reused, e);
  EXPECT_FLOAT_EQ(reused->attackCooldown(), 0);
  EXPECT_TRUE(reused->ProbablyWillBeDiedSoon());  // not a target while it appears
  Step(0.6f);
  EXPECT_FLOAT_EQ(reused->probableLife(), 90);
  reused->TakeDamage(3, false);
  shown = Numbers();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "3"), 1);  // not summed with the last life
}

// ---- fence ----

class FenceTest : public FightFixture {};

TEST_F(FenceTest, AHitBeyondTheHealthEndsTheFenceOnce) {
  Fence* fence = MakeFence();
  Play();
  int deaths = 0;
  Fence::OnDeath.Add([&] { ++deaths; });
  EXPECT_EQ(fence->healthTxt->text(), "500/500");
  fence->TakeDamage(12.5f, {0, 2, 0});
  EXPECT_EQ(fence->healthTxt->text(), "487/500");
  EXPECT_FLOAT_EQ(fence->healthBarSlider_instant->value(), 487.5f / 500);
  fence->TakeDamage(600, {0, 2, 0});
  EXPECT_EQ(fence->healthTxt->text(), "0/500");
  EXPECT_EQ(deaths, 1);
  fence->TakeDamage(10, {0, 2, 0});
  EXPECT_EQ(deaths, 1);
  Step(0.7f);
  EXPECT_FLOAT_EQ(fence->healthBarSlider_delayed->value(), 0);
  Fence::OnDeath.Clear();
}

TEST_F(FenceTest, TheNearestSideRule) {
  Fence* fence = MakeFence();
  struct Case {
    float x, y;
    Fence::Side side;
  } cases[] = {
      {0, 0, Fence::Side::Left},      // a tie between left and right goes left
      {1.9f, 0, Fence::Side::Right},  //
      {0.5f, 1.9f, Fence::Side::Up},  //
      {0.5f, -1.9f, Fence::Side::Down},
      {-2, 2, Fence::Side::Left},  // a corner: up is not strictly nearer
      {2, -2, Fence::Side::Right},
  };
  for (const Case& c : cases) EXPECT_EQ(fence->NearestSide(c.x, c.y), c.side) << c.x << ", " << c.y;
}

TEST_F(FenceTest, HitsOnOneSideWithinAFifthOfASecondFlashOnceAndBuzzOnce) {
  Fence* fence = MakeFence();
  Play();
  auto* haptics = new engine::RecordingHaptics;
  engine::Haptics::SetDevice(std::unique_ptr<engine::HapticsDevice>(haptics));
  Step(0.5f);
  fence->TakeDamage(1, {0, 2, 0});
  Step(0.1f);
  fence->TakeDamage(1, {0, 2, 0});
  EXPECT_EQ(fence->flashesShown(), 1);
  fence->TakeDamage(1, {-2, 0, 0});  // another side flashes at once
  EXPECT_EQ(fence->flashesShown(), 2);
  EXPECT_LE(haptics->played.size(), 1u);
}

TEST_F(FenceTest, AHealIsCappedAndAFallenFenceStaysFallen) {
  Fence* fence = MakeFence();
  Play();
  fence->TakeDamage(100, {0, 2, 0});
  fence->Heal(0.25f);
  EXPECT_EQ(fence->healthTxt->text(), "500/500");
  fence->TakeDamage(500, {0, 2, 0});
  fence->Heal(0.5f);  // mend: no revival after the death
  EXPECT_FLOAT_EQ(fence->Health(), 0);
  EXPECT_EQ(fence->healthTxt->text(), "0/500");
  Fence::OnDeath.Clear();
}

TEST_F(FenceTest, TheNearestOutlinePointIsTheHitPoint) {
  Fence* fence = MakeFence();
  Vector3 p = fence->GetNearestWorldPointInFence({0.5f, 4, 0});
  EXPECT_NEAR(p.x, 0.5f, 0.02f);
  EXPECT_NEAR(p.y, 2, 0.02f);
}

TEST_F(EnemyTest, ATickOfDamageOverTimeCanKill) {
  Play();
  Enemy* e = Spawn(ENEMY_TYPE::Bug, {0, 3, 0}, {0, -3, 0});  // 12 health
  int deaths = 0;
  auto sub = Enemy::OnDeath.Add([&](Enemy*) { ++deaths; });
  e->ApplyContinuousDamage(10, 2);
  Step(0.6f);  // 10, then 2 at 0.5 s
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  Step(2);
  EXPECT_EQ(deaths, 1);
  Enemy::OnDeath.Remove(sub);
}
