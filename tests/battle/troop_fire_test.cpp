// Troops and their projectiles: targets, reservations, cooldowns, contacts with penetration,
// area, knockback and ricochet, and the mends for zero directions and rebuilt troops.
#include "battle/skills/skill_controller.h"
#include "battle/troops/troop.h"
#include "battle/troops/weapon_projectile.h"
#include "core/troops/troop_data_so.h"
#include "engine/physics2d/circle_collider2d.h"
#include "fight_fixture.h"

using engine::Vector3;

// Two ways of testing meet here. MakeTroop builds a troop from its real data and lets it aim and
// fire, while MakeShot builds a projectile with no troop behind it, whose contacts the tests
// mostly report by calling OnTriggerEnter2D themselves, so their order is exact.
class TroopFireTest : public FightFixture {
 protected:
  // A troop of `kind` at `at` with a store of `essence` shots.
  Troop* MakeTroop(UNIT_TYPE kind, bool elite, Vector3 at, int essence = 1000) {
    const TroopDataSO* data = gm_->GetTroopData(kind);
    engine::GameObject* go = engine::Instantiate(data->TroopTemplate(elite));
    go->transform()->SetPosition(at);
    Troop* t = go->GetComponent<Troop>();
    // The store belongs to the fixture, not to the troop: a second MakeTroop in one test resets
    // it, and both troops then draw on the same number.
    essence_ = essence;
    // The first callback asks whether k can be paid and the second takes it. Both capture the
    // fixture and read essence_ at call time, so a test can refill a troop later by assigning the
    // field.
    t->Init([this](int k) { return essence_ >= k; }, [this](int k) { essence_ -= k; });
    return t;
  }
  // A bare projectile with chosen values.
  WeaponProjectile* MakeShot(Vector3 at, float damage, float radius, float knock, float ricochet,
                             int penetration, engine::Vector2 velocity = {0, 1}) {
    engine::GameObject* shot = engine::GameObject::Create("Shot");
    shot->AddComponent<WeaponProjectile>();
    auto* col = shot->AddComponent<engine::CircleCollider2D>();
    col->SetRadius(0.05f);
    col->SetIsTrigger(true);
    shot->transform()->SetPosition(at);
    auto* p = shot->GetComponent<WeaponProjectile>();
    p->SetData(nullptr, false, velocity, false, engine::Prefab());
    p->SetHitValues(damage, 0, radius, knock, ricochet, penetration);
    return p;
  }
  engine::Collider2D* ColliderOf(Enemy* e) { return e->GetComponent<engine::Collider2D>(); }
  int essence_ = 0;
};

TEST_F(TroopFireTest, TheReservationOfAShotCountsItsDamageOverTime) {
  // The rows fit damage x (1 + 0.4 x duration): 10 + 4 x 2 = 18 and 10 + 4 x 1.2 = 14.8. A
  // fraction of a duration counts in proportion, and a duration of zero reserves the hit alone.
  struct Case {
    float damage, duration, reserved;
  } cases[] = {{10, 2, 18}, {10, 0, 10}, {10, 1.2f, 14.8f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Troop::ReservedDamage(c.damage, c.duration), c.reserved);
}

TEST_F(TroopFireTest, AnAreaShotReservesOnEveryEnemyAroundThePrimaryTarget) {
  Play();
  // The fire wizard at level 1: its hit and its burn are reserved on every enemy in its area,
  // which reaches the second snail (0.5 away) and not the far one (2 away).
  const TroopDataSO* wizard = gm_->GetTroopData(UNIT_TYPE::FIRE_WIZARD);
  // Both bounds are asserted because the positions below rely on them. If the level data moved the
  // radius outside this range, the expected reservations would no longer follow.
  ASSERT_GT(wizard->GetDamageRadius(1), 0.5f);
  ASSERT_LT(wizard->GetDamageRadius(1), 1.9f);
  const float reserved =
      Troop::ReservedDamage(wizard->GetDamage(1, false), wizard->GetDamageDuration(1));
  Troop* t = MakeTroop(UNIT_TYPE::FIRE_WIZARD, false, {0, 0, 0});
  Enemy* a = Spawn(ENEMY_TYPE::SnailBig, {0, 2, 0}, {0, -3, 0});
  Enemy* b = Spawn(ENEMY_TYPE::SnailBig, {0.5f, 2, 0}, {0, -3, 0});
  Enemy* far = Spawn(ENEMY_TYPE::SnailBig, {2, 2, 0}, {0, -3, 0});
  Sync();
  t->Shoot(a);
  EXPECT_FLOAT_EQ(a->probableLife(), 90 - reserved);
  EXPECT_FLOAT_EQ(b->probableLife(), 90 - reserved);
  EXPECT_FLOAT_EQ(far->probableLife(), 90);
  // The price is per shot, not per enemy reserved on: 1000 - 1 = 999 although two snails were
  // marked.
  EXPECT_EQ(essence_, 999);
}

TEST_F(TroopFireTest, AnEliteShootsThreeAndAHalfTimesAsFastAsItsLevel) {
  Play();
  // The space boy's elite troop turns a gun first.
  const float regular = gm_->GetTroopData(UNIT_TYPE::SPACE_BOY)->GetFireRate(1, false);
  Troop* t = MakeTroop(UNIT_TYPE::SPACE_BOY, true, {0, 0, 0});
  EXPECT_FLOAT_EQ(t->attackRate(), 3.5f * regular);
  Spawn(ENEMY_TYPE::SnailBig, {0, 2, 0}, {0, -3, 0}, nullptr, 1000);
  Sync();
  // Just over a quarter of the cooldown per frame (clear of rounding): a shot every fourth
  // frame, the cooldown set at each shot.
  for (int i = 0; i < 28; ++i) world_->Step(0.2525f / t->attackRate());
  EXPECT_EQ(t->shotsFired(), 7);
}

TEST_F(TroopFireTest, NoShotWhileTheShopIsOpen) {
  Troop* t = MakeTroop(UNIT_TYPE::MILITARY, false, {0, 0, 0});
  Spawn(ENEMY_TYPE::SnailBig, {0, 2, 0}, {0, -3, 0});
  Sync();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  engine::Time::SetTimeScale(0);
  Step(2);
  EXPECT_EQ(t->shotsFired(), 0);
  // The store is checked besides the count, so an attempt that paid without firing would show up
  // too.
  EXPECT_EQ(essence_, 1000);
}

TEST_F(TroopFireTest, OutOfEssenceTheTroopRetriesEachCooldown) {
  Play();
  Troop* t = MakeTroop(UNIT_TYPE::MILITARY, false, {0, 0, 0}, 0);
  Spawn(ENEMY_TYPE::SnailBig, {0, 2, 0}, {0, -3, 0});
  Sync();
  const float cooldown = 1 / t->attackRate();
  Step(1.2f * cooldown);  // tried at once and after one cooldown
  EXPECT_EQ(t->shotsFired(), 0);
  // The second wait runs from 1.2 to 2.4 cooldowns and so contains one retry, at 2. The single
  // essence pays for it.
  essence_ = 1;
  Step(1.2f * cooldown);
  EXPECT_EQ(t->shotsFired(), 1);
}

TEST_F(TroopFireTest, PenetrationTwoHitsTwoDifferentEnemiesAndCountsARepeatOnce) {
  Play();
  Enemy* a = Spawn(ENEMY_TYPE::SnailBig, {5, 5, 0}, {5, -3, 0});
  Enemy* b = Spawn(ENEMY_TYPE::SnailBig, {6, 5, 0}, {6, -3, 0});
  // The projectile stays far from both snails, so the contacts it gets are the ones reported by
  // hand below.
  WeaponProjectile* p = MakeShot({0, 0, 0}, 10, 0, 0, 0, 2);
  p->OnTriggerEnter2D(ColliderOf(a));
  p->OnTriggerEnter2D(ColliderOf(a));
  EXPECT_FLOAT_EQ(a->Health(), 80);
  // The count is what remains: 2 became 1 at the first contact, and the repeat took neither life
  // (90 - 10 = 80) nor count.
  EXPECT_EQ(p->penetrationCount(), 1);
  EXPECT_TRUE(p->gameObject()->activeSelf());
  p->OnTriggerEnter2D(ColliderOf(b));
  EXPECT_FLOAT_EQ(b->Health(), 80);
  EXPECT_FALSE(p->gameObject()->activeSelf());  // spent at the second
  // A contact that arrives after the projectile was switched off deals no damage.
  p->OnTriggerEnter2D(ColliderOf(a));
  EXPECT_FLOAT_EQ(a->Health(), 80);
}

TEST_F(TroopFireTest, AnAreaHitDamagesEveryoneAroundAndKnocksBackOnlyThePrimary) {
  Play();
  Enemy* a = Spawn(ENEMY_TYPE::SnailBig, {0, 3, 0}, {0, -3, 0});
  Enemy* b = Spawn(ENEMY_TYPE::SnailBig, {0.4f, 3, 0}, {0.4f, -3, 0});
  Enemy* boss = Spawn(ENEMY_TYPE::BugBoss, {5, 3, 0}, {5, -3, 0});
  Sync();
  // The second snail is 0.4 from the point of impact, inside the radius of 0.6, so it takes the
  // full 10 as well.
  WeaponProjectile* p = MakeShot({0, 3, 0}, 10, 0.6f, 0.3f, 0, 1);
  p->OnTriggerEnter2D(ColliderOf(a));
  EXPECT_FLOAT_EQ(a->Health(), 80);
  EXPECT_FLOAT_EQ(b->Health(), 80);
  Step(0.15f);
  // The snails walk down from y = 3, so a higher y can come only from the push. The limit of 3.01
  // for the neighbour leaves no room for one.
  EXPECT_GT(a->transform()->position().y, 3.2f);
  EXPECT_LT(b->transform()->position().y, 3.01f);
  // The same knockback value as above, without an area, so the kind of enemy makes the difference.
  WeaponProjectile* q = MakeShot({5, 3, 0}, 10, 0, 0.3f, 0, 1);
  const float y = boss->transform()->position().y;
  q->OnTriggerEnter2D(ColliderOf(boss));
  Step(0.15f);
  EXPECT_LE(boss->transform()->position().y, y);  // bosses are not pushed
}

TEST_F(TroopFireTest, ARicochetKeepsItsHitAndTurnsOnlyOnTheFirstHit) {
  Play();
  Enemy* a = Spawn(ENEMY_TYPE::SnailBig, {0, 3, 0}, {0, -3, 0});
  Enemy* b = Spawn(ENEMY_TYPE::SnailBig, {1, 3, 0}, {1, -3, 0});
  Sync();
  a->DecreaseProbableLife(1000);                                      // only b is worth turning to
  WeaponProjectile* p = MakeShot({0, 3, 0}, 10, 0, 0, 1, 1, {0, 5});  // a sure ricochet
  p->OnTriggerEnter2D(ColliderOf(a));
  // The turn costs no penetration, but it sets the chance to zero, which is why the next contact
  // ends the flight.
  EXPECT_EQ(p->penetrationCount(), 1);
  EXPECT_FLOAT_EQ(p->ricochetChance(), 0);
  // The speed is kept and the direction replaced: (0, 5) has length 5, and the other snail lies
  // straight to the right, giving (5, 0).
  EXPECT_NEAR(p->velocity().x, 5, 1e-4f);
  EXPECT_NEAR(p->velocity().y, 0, 1e-4f);
  p->OnTriggerEnter2D(ColliderOf(b));  // no second ricochet: spent
  EXPECT_FALSE(p->gameObject()->activeSelf());

  WeaponProjectile* never = MakeShot({0, 3, 0}, 1, 0, 0, 1e-12f, 1);
  never->OnTriggerEnter2D(ColliderOf(b));
  EXPECT_FALSE(never->gameObject()->activeSelf());
}

// Mend: a ricochet toward an enemy standing on the projectile keeps its velocity.
TEST_F(TroopFireTest, ARicochetTargetOnTheProjectileKeepsTheVelocity) {
  Play();
  Enemy* a = Spawn(ENEMY_TYPE::SnailBig, {0, 3, 0}, {0, -3, 0});
  Enemy* b = Spawn(ENEMY_TYPE::SnailBig, {0.5f, 3, 0}, {0.5f, -3, 0});
  Sync();
  a->DecreaseProbableLife(1000);
  // The projectile stands exactly on b while the contact is reported for a. The vector to the new
  // target is then (0, 0), which has no direction to scale by the speed of 5.
  WeaponProjectile* p = MakeShot({0.5f, 3, 0}, 1, 0, 0, 1, 1, {3, 4});
  p->OnTriggerEnter2D(ColliderOf(a));
  EXPECT_FLOAT_EQ(p->velocity().x, 3);
  EXPECT_FLOAT_EQ(p->velocity().y, 4);
  (void)b;
}

TEST_F(TroopFireTest, AProjectileThatHitsNothingGoesBackAfterSevenSeconds) {
  Play();
  WeaponProjectile* p = MakeShot({50, 50, 0}, 1, 0, 0, 0, 1, {0, 0.01f});
  p->gameObject()->SetActive(true);
  Step(6.9f);
  EXPECT_TRUE(p->gameObject()->activeSelf());
  Step(0.2f);
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

// Mend: a gun turn that ends after its troop was rebuilt does nothing.
TEST_F(TroopFireTest, AGunTurnEndingAfterItsTroopIsGoneFiresNothing) {
  Play();
  Troop* t = MakeTroop(UNIT_TYPE::MILITARY, false, {0, 0, 0});
  // The case needs a kind with a gun to turn; without one there would be no pending turn to
  // outlive the troop.
  ASSERT_TRUE(t->gunObjectT);
  Enemy* e = Spawn(ENEMY_TYPE::SnailBig, {0, 2, 0}, {0, -3, 0});
  Sync();
  t->Shoot(e);
  // Destroyed right after Shoot, with no step between, so the turn is still under way when its
  // troop goes.
  engine::Destroy(t->gameObject());
  Step(0.5f);
  EXPECT_TRUE(engine::FindObjectsOfType<WeaponProjectile>().empty());
}

TEST_F(TroopFireTest, ATroopKillsAnEnemyWithItsShots) {
  Play();
  MakeTroop(UNIT_TYPE::MILITARY, false, {0, 0, 0});
  // No contact is reported by hand here: aiming, flight, collision and damage must all work
  // together.
  Enemy* e = Spawn(ENEMY_TYPE::Bug, {0, 2, 0}, {0, 1.5f, 0});
  Step(3);
  EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(TroopFireTest, ASkillOfTheTroopsKindChangesItsRateAndAnotherKindsDoesNot) {
  engine::GameObject::Create("Skills")->AddComponent<SkillController>();
  world_->StepFrames(1);
  // The troop exists before any skill is chosen, so its rate has to follow later choices and
  // cannot be fixed at Init.
  Troop* t = MakeTroop(UNIT_TYPE::MILITARY, false, {0, 0, 0});
  const float base = t->attackRate();
  SkillData faster;
  faster.FireRateChange = 0.5f;
  SkillController::Get()->AddChosenSkill(SkillType::NINJA, faster);
  EXPECT_FLOAT_EQ(t->attackRate(), base);
  SkillController::Get()->AddChosenSkill(SkillType::MILITARY, faster);
  EXPECT_FLOAT_EQ(t->attackRate(), base * 1.5f);
}

TEST_F(TroopFireTest, AreaAndBurningShotsWearDownAGroup) {
  Play();
  MakeTroop(UNIT_TYPE::FIRE_WIZARD, true, {0, 0, 0});
  MakeTroop(UNIT_TYPE::ICE_WIZARD, false, {0.5f, 0, 0});
  std::vector<Enemy*> group;
  // The six stand 0.2 apart from x = -0.5 to 0.5 and head up, away from the troops.
  for (int i = 0; i < 6; ++i)
    group.push_back(
        Spawn(ENEMY_TYPE::Snail, {-0.5f + 0.2f * i, 2.2f, 0}, {0, 12, 0}, nullptr, 1, i == 5));
  Step(6);
  int alive = 0;
  // A dead enemy is switched off and its object kept, so the stored pointers can still be read.
  for (Enemy* e : group) alive += e->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(alive, 0);
}
