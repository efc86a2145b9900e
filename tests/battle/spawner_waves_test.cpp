// The enemy spawner and the waves: group and row order, timing on game time, bosses, targets,
// marks, multipliers, the clock, the last wave and the mends for empty groups, late
// completions, the death order and the fence read at the wave start.
#include <climits>
#include <fstream>

#include "battle/ui/battle_fight.h"
#include "battle/ui/battle_scene.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/waves/wave_data.h"
#include "battle/waves/wave_manager.h"
#include "engine/base/log.h"
#include "engine/services/reports.h"
#include "engine/ui/slider.h"
#include "fight_fixture.h"
#include "tests/fixtures/test_folder.h"

using engine::Vector3;

namespace {
// Drives the enemy spawner and the wave manager on simulated frames. SpawnerTest hands waves
// straight to the fixture's spawner and records the enemies it makes; WavesTest builds the battle
// scene, where the manager starts the waves around a shop that closes by itself. The tests between
// them check multipliers and wave files without a scene. Time moves only when a test steps the
// world, so each one sets the status, steps, and then reads enemies, results or recorded reports.
WaveDataSO MakeWave(std::vector<EnemySpawnData> rows, float delay = 1, float interval = 0.2f) {
  WaveDataSO w;
  w.enemyForWaves = std::move(rows);
  w.waveStartDelay = delay;
  w.enemySpawnIntervalRange = {interval, interval};
  w.UpdateTotalEnemies();
  return w;
}
}  // namespace

// Keeps spawned_ and spawnedAt_ in step: entry i of both is the same enemy. The position is copied
// on the first frame the enemy is seen, because it walks on afterwards.
class SpawnerTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    // One area for wave 0, given as centre and size: x from -1 to 1 and y from 3.75 to 4.25.
    spawner_->spawnPositions = {{{{{0, 4}, {2, 0.5f}}}}};
    sub_ = Enemy::OnDeathCounted.Add([this](Enemy*) {});
  }
  std::vector<ENEMY_TYPE> SpawnedKinds() {
    std::vector<ENEMY_TYPE> out;
    for (Enemy* e : spawned_) out.push_back(e->EnemyType());
    return out;
  }
  // Records each enemy as it is made (the spawner's live list grows in spawn order).
  void Watch() {
    // Called after every frame, so enemies already recorded are found by pointer and not added
    // twice.
    for (Enemy* e : spawner_->GetAllEnemies())
      if (std::find(spawned_.begin(), spawned_.end(), e) == spawned_.end()) {
        spawned_.push_back(e);
        spawnedAt_.push_back(e->transform()->position());
      }
  }
  // Looks after each frame, so an enemy is recorded close to where it was made. Rounding in the
  // running sum can add a frame; expected times need a margin for that.
  void StepWatching(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      world_->Step(1.0f / 60);
      Watch();
    }
  }
  void KillAll() {
    for (Enemy* e : spawner_->GetAllEnemies()) e->TakeDamage(1e6f, false);
  }
  std::vector<Enemy*> spawned_;
  std::vector<Vector3> spawnedAt_;
  engine::SubscriptionId sub_ = 0;
};

TEST_F(SpawnerTest, GroupsComeInAscendingPriorityAndTheWaveCompletesAtTheLastDeath) {
  Play();
  int completions = 0;
  // Each row is kind, priority, count. The snails are listed first but have priority 2, so the
  // three enemies of priority 0 must come before them.
  spawner_->StartWave(
      0, MakeWave({{ENEMY_TYPE::Snail, 2, 3}, {ENEMY_TYPE::Bug, 0, 2}, {ENEMY_TYPE::Fly, 0, 1}}),
      [&] { ++completions; });
  // A delay of 1 s and six intervals of 0.2 s make 2.2 s, so 3 s covers the whole wave.
  StepWatching(3);
  ASSERT_EQ(spawned_.size(), 6u);
  std::vector<ENEMY_TYPE> kinds = SpawnedKinds();
  // Bug and Fly share a priority, and their order among themselves is left open.
  EXPECT_EQ(std::count(kinds.begin(), kinds.begin() + 3, ENEMY_TYPE::Snail), 0);
  EXPECT_EQ(std::count(kinds.begin() + 3, kinds.end(), ENEMY_TYPE::Snail), 3);
  for (int i = 0; i < 5; ++i) spawned_[static_cast<size_t>(i)]->TakeDamage(1e6f, false);
  // Five of six are dead, so the wave still runs. The sixth death calls the callback inside
  // TakeDamage, with no frame in between.
  EXPECT_EQ(completions, 0);
  spawned_[5]->TakeDamage(1e6f, false);
  EXPECT_EQ(completions, 1);
}

// Mend: empty groups are passed over, negative counts count as 0, and the lowest priority
// present comes first, even the smallest whole number there is.
TEST_F(SpawnerTest, EmptyGroupsAreSkippedAndEveryPriorityIsSpawned) {
  Play();
  int completions = 0;
  WaveDataSO w = MakeWave({{ENEMY_TYPE::Fly, 5, 2},
                           {ENEMY_TYPE::Bug, 1, 0},
                           {ENEMY_TYPE::Bug, 1, -3},
                           {ENEMY_TYPE::Snail, -1, 1},
                           {ENEMY_TYPE::Bee, INT_MIN, 1}});
  // 2 + 0 + 0 + 1 + 1: the row with -3 must not take away from the others.
  EXPECT_EQ(w.TotalEnemies(), 4);
  spawner_->StartWave(0, w, [&] { ++completions; });
  StepWatching(3);
  // INT_MIN, -1 and then 5; priority 1 has only empty rows and must not stall the wave or end it
  // early.
  EXPECT_EQ(SpawnedKinds(), (std::vector<ENEMY_TYPE>{ENEMY_TYPE::Bee, ENEMY_TYPE::Snail,
                                                     ENEMY_TYPE::Fly, ENEMY_TYPE::Fly}));
  KillAll();
  EXPECT_EQ(completions, 1);
}

TEST_F(SpawnerTest, SpawnsRunOnGameTimeAfterTheStartDelay) {
  int spawnedAt[3] = {-1, -1, -1};
  spawner_->StartWave(0, MakeWave({{ENEMY_TYPE::Bug, 0, 3}}, 1, 0.2f), [] {});
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  // With the time scale at 0 the 5 s of frames add no game time, so the start delay is still whole
  // when play begins.
  engine::Time::SetTimeScale(0);
  StepWatching(5);  // the shop is open: nothing comes
  EXPECT_TRUE(spawned_.empty());
  Play();
  // Frames are numbered from the start of play, and only the first frame that shows each enemy is
  // kept.
  for (int f = 1; f <= 120; ++f) {
    world_->Step(1.0f / 60);
    Watch();
    for (size_t i = 0; i < spawned_.size() && i < 3; ++i)
      if (spawnedAt[i] < 0) spawnedAt[i] = f;
  }
  // The delay of 1 s plus one interval of 0.2 s is 72 frames; each further spawn comes 12 frames
  // later.
  EXPECT_NEAR(spawnedAt[0], 72, 1);  // 1.2 s
  EXPECT_NEAR(spawnedAt[1], 84, 1);
  EXPECT_NEAR(spawnedAt[2], 96, 1);
  for (Vector3 p : spawnedAt_) {
    EXPECT_GE(p.x, -1);
    EXPECT_LE(p.x, 1);
    EXPECT_GE(p.y, 3.75f);
    EXPECT_LE(p.y, 4.25f);
  }
}

TEST_F(SpawnerTest, NoSpawnAfterTheLevelHasEnded) {
  Play();
  // With no delay and 0.5 s between spawns, enemies come at 0.5 s and 1.0 s; the third would be
  // due at 1.5 s.
  spawner_->StartWave(0, MakeWave({{ENEMY_TYPE::Bug, 0, 5}}, 0, 0.5f), [] {});
  StepWatching(1.1f);
  EXPECT_EQ(spawned_.size(), 2u);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
  StepWatching(3);
  EXPECT_EQ(spawned_.size(), 2u);
  // The spawner has also given up the wave, with three enemies never made.
  EXPECT_FALSE(spawner_->spawning());
}

TEST_F(SpawnerTest, ABossComesTwoSecondsAfterItsWarningAtTheTopMiddle) {
  Play();
  spawner_->StartWave(0, MakeWave({{ENEMY_TYPE::BugBoss, 0, 1}}, 0, 0.2f), [] {});
  // The 0.2 s interval and the 2 s warning add up to 2.2 s, so nothing is there at 2.1 s and the
  // boss is by 2.3 s.
  StepWatching(2.1f);
  EXPECT_TRUE(spawned_.empty());
  StepWatching(0.2f);
  ASSERT_EQ(spawned_.size(), 1u);
  EXPECT_FLOAT_EQ(spawned_[0]->transform()->position().x, 0);
  // Above the spawn area, which ends at 4.25, so a boss does not use a random place in it.
  EXPECT_FLOAT_EQ(spawned_[0]->transform()->position().y, 4.5f);
}

TEST_F(SpawnerTest, TheNearestTargetSkipsDoomedEnemiesAndKeepsTheFirstOfATie) {
  Play();
  // Both stand exactly 1 from the origin, which makes the tie.
  Enemy* a = Spawn(ENEMY_TYPE::SnailBig, {-1, 0, 0}, {-1, -3, 0});
  Enemy* b = Spawn(ENEMY_TYPE::SnailBig, {1, 0, 0}, {1, -3, 0});
  Sync();
  EXPECT_EQ(spawner_->GetNearestEnemyToShoot({0, 0, 0}, 2), a);  // made first
  // Lowers only the life the enemy is expected to have left. It is passed over as a target but
  // still lives, so the range query below counts it.
  a->DecreaseProbableLife(1000);
  EXPECT_EQ(spawner_->GetNearestEnemyToShoot({0, 0, 0}, 2), b);
  EXPECT_EQ(spawner_->GetNearestEnemyToShoot({0, 0, 0}, 0.5f), nullptr);
  EXPECT_EQ(spawner_->GetEnemiesInRange({0, 0, 0}, 2).size(), 2u);
  Enemy* c = Spawn(ENEMY_TYPE::SnailBig, {0.5f, 0, 0}, {0.5f, -3, 0});
  Sync();
  EXPECT_EQ(spawner_->GetNearestEnemyToShoot({0, 0, 0}, 2), c) << "the nearest of the living";
}

TEST_F(SpawnerTest, TheBufferedPositionsRefreshEveryThirdOfASecondOrWhenTheLiveListChanges) {
  Play();
  spawner_->StartWave(0, MakeWave({{ENEMY_TYPE::SnailBig, 0, 2}}, 0, 0.1f), [] {});
  StepWatching(2);
  ASSERT_EQ(spawned_.size(), 2u);
  spawner_->UpdateEnemyPositionsIfNeeded();
  ASSERT_EQ(spawner_->enemyPositions().size(), 2u);
  // A copy, because the buffer is refilled later in the test.
  const Vector3 first = spawner_->enemyPositions()[0];
  spawned_[0]->transform()->SetPosition(first + Vector3(0, -1, 0));
  // 0.1 s is less than a third of a second, and no enemy was added or lost.
  world_->StepSeconds(0.1f);
  spawner_->UpdateEnemyPositionsIfNeeded();  // too soon: the old position stays
  EXPECT_FLOAT_EQ(spawner_->enemyPositions()[0].y, first.y);

  using Job = EnemySpawner::EnemiesInRangeJob;
  // The last value is the squared radius. The centre is 2 away in z alone, so the squared distance
  // is 4: inside at 4, outside at 3.9.
  const Job job{&spawner_->enemyPositions(), first + Vector3(0, 0, 2), 4};
  EXPECT_TRUE(job.Execute(0));  // exactly on the edge, z counted
  const Job shorter{&spawner_->enemyPositions(), first + Vector3(0, 0, 2), 3.9f};
  EXPECT_FALSE(shorter.Execute(0));
  // The buffer holds two positions, so 2 is the first index past it. A job without a buffer
  // answers false as well.
  EXPECT_FALSE(job.Execute(2));  // past the buffer
  EXPECT_FALSE(job.Execute(-1));
  EXPECT_FALSE(Job{}.Execute(0));

  // Less than a third of a second has passed since the last fill, so only the death can cause this
  // one.
  spawned_[1]->TakeDamage(1e6f, false);  // the live list changed: refilled at once
  spawner_->UpdateEnemyPositionsIfNeeded();
  ASSERT_EQ(spawner_->enemyPositions().size(), 1u);
  EXPECT_NEAR(spawner_->enemyPositions()[0].y, spawned_[0]->transform()->position().y, 1e-4f);
  KillAll();
  spawner_->UpdateEnemyPositionsIfNeeded();
  EXPECT_TRUE(spawner_->enemyPositions().empty());
}

TEST_F(SpawnerTest, WaveMarksSitAtTheHubSideFacingTheArrivals) {
  // The larger part of d picks the side: (3, 1) is mostly to the right, so the mark sits at x 2.6
  // and turns 180 degrees to face the hub.
  struct Case {
    Vector3 d;
    Vector3 place;
    float angle;
  } cases[] = {
      {{3, 1, 0}, {2.6f, 0, 0}, 180},
      {{-3, 1, 0}, {-2.6f, 0, 0}, 0},
      {{-1, 4, 0}, {0, 2.8f, 0}, 270},
      {{1, -4, 0}, {0, -2.8f, 0}, 90},
  };
  for (const Case& c : cases) {
    // MarkPlace returns the place and writes the angle through this argument; -1 is none of the
    // expected angles, so a missing write shows.
    float angle = -1;
    Vector3 p = EnemySpawner::MarkPlace(c.d, angle);
    EXPECT_EQ(p, c.place);
    EXPECT_FLOAT_EQ(angle, c.angle);
  }
}

// ---- wave data ----

TEST(WaveDataTest, OverrideMultipliersRaiseHealthPerWaveAndDamageOnce) {
  // Set first, because telling a boss from other enemies needs the catalogue.
  EnemyCatalogue::Set(LoadShippedEnemyCatalogue());
  WorldWave world;
  world.overrideMultipliers = true;
  world.healthMultiplierIncreamentPerWave = 0.1f;
  world.damageMultiplierIncreamentPerWave = 0.2f;
  for (int i = 0; i < 5; ++i)
    world.Waves.push_back(MakeWave({{ENEMY_TYPE::Bug, 0, 2}, {ENEMY_TYPE::OtoBoss, 1, 1, 2, 3}}));
  // Health grows with the wave index, 1 + 3 * 0.1 = 1.3, while damage is raised once to 1.2, the
  // same in wave 0.
  WaveDataSO w3 = world.GetWaveData(3);
  EXPECT_FLOAT_EQ(w3.enemyForWaves[0].healthMultiplier, 1.3f);
  EXPECT_FLOAT_EQ(w3.enemyForWaves[0].damageMultiplier, 1.2f);
  EXPECT_FLOAT_EQ(w3.enemyForWaves[1].healthMultiplier, 2);  // the boss keeps its own
  EXPECT_FLOAT_EQ(w3.enemyForWaves[1].damageMultiplier, 3);
  EXPECT_FLOAT_EQ(world.GetWaveData(0).enemyForWaves[0].damageMultiplier, 1.2f);
  // GetWaveData changes a copy; otherwise repeated calls would pile up the multipliers.
  EXPECT_FLOAT_EQ(world.Waves[3].enemyForWaves[0].healthMultiplier, 1);  // the asset stays
  world.overrideMultipliers = false;
  EXPECT_FLOAT_EQ(world.GetWaveData(3).enemyForWaves[0].healthMultiplier, 1);
}

TEST(WaveDataTest, BrokenWavesAreNamedByFileAndFieldAndLeftOut) {
  EnemyCatalogue::Set(LoadShippedEnemyCatalogue());
  const std::string path = hubline::testing::FilePath("waves_broken.json").string();
  // Only the first wave is sound. The others lack areas, have no enemy to spawn, or use a kind
  // that is not in the catalogue.
  std::ofstream(path) << R"({"worlds": [{"waves": [
    {"areas": [[0, 4, 1, 1]], "enemies": [{"enemyType": 5, "spawnCount": 2}]},
    {"enemies": [{"enemyType": 5, "spawnCount": 2}]},
    {"areas": [[0, 4, 1, 1]], "enemies": [{"enemyType": 5, "spawnCount": 0}]},
    {"areas": [[0, 4, 1, 1]], "enemies": [{"enemyType": 42, "spawnCount": 1}]}
  ]}]})";
  engine::LogCapture log;
  std::vector<WorldWave> worlds = LoadWorldWaves(path);
  ASSERT_EQ(worlds.size(), 1u);
  EXPECT_EQ(worlds[0].WaveCount(), 1);
  // The names use the index in the file, not the place among the waves that were kept.
  EXPECT_TRUE(log.Contains("worlds[0].waves[1].areas"));
  EXPECT_TRUE(log.Contains("worlds[0].waves[2].enemies"));
  EXPECT_TRUE(log.Contains("worlds[0].waves[3].enemies[0].enemyType"));
  EXPECT_TRUE(log.Contains("waves_broken.json"));
  EXPECT_EQ(LoadWorldWaves(hubline::testing::FilePath("missing.json").string()).size(), 1u);  // a stand-in
}

TEST(WaveDataTest, TheShippedWavesLoadCleanly) {
  EnemyCatalogue::Set(LoadShippedEnemyCatalogue());
  // Started after the enemy catalogue is set, so it catches only what loading the waves logs.
  engine::LogCapture log;
  std::vector<WorldWave> worlds = LoadShippedWorldWaves();
  EXPECT_EQ(EnemyCatalogue::All().size(), 20u);
  EXPECT_GE(worlds.size(), 3u);
  bool overridden = false;
  // Counts rows that name a boss, not the number of bosses spawned.
  int bosses = 0;
  for (const WorldWave& w : worlds) {
    EXPECT_GE(w.WaveCount(), 5);
    EXPECT_LE(w.WaveCount(), 10);
    overridden |= w.overrideMultipliers;
    for (const WaveDataSO& wave : w.Waves)
      for (const EnemySpawnData& r : wave.enemyForWaves)
        bosses += EnemyCatalogue::IsBoss(r.enemyType);
  }
  EXPECT_TRUE(overridden);
  EXPECT_GE(bosses, 3);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

// ---- the waves in the battle scene ----

class WavesTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    auto sink = std::make_unique<engine::RecordingReportSink>();
    // The plain pointer is taken before ownership moves to Reports. It stays valid until TearDown
    // sets another sink.
    reports_ = sink.get();
    engine::Reports::SetSink(std::move(sink));
  }
  void TearDown() override {
    engine::Reports::SetSink(nullptr);
    FightFixture::TearDown();
  }
  // The battle scene of `world` with the shop closing by itself after `shopSeconds`.
  void Battle(int world, std::vector<WorldWave> waves = {}) {
    // The battle scene brings its own spawner, so the fixture's one goes first. After this call
    // tests use EnemySpawner::Get(), not spawner_.
    engine::Destroy(spawner_->gameObject());
    GameManager::LoadedWorldInd = world;
    InGameShop::SetClosesByItselfForNoInputRuns(true);
    BuildBattleScene();
    // Replaces the waves after the scene is built but before its first frame, so the manager
    // starts with the test's list.
    if (!waves.empty()) {
      WaveManager::Get()->worldWaves = waves;
      EnemySpawner::Get()->spawnPositions.clear();
      for (const auto& a : waves[0].spawnAreas) EnemySpawner::Get()->spawnPositions.push_back({a});
    }
    world_->StepFrames(3);
  }
  int Count(const std::string& event) const {
    return static_cast<int>(
        std::count_if(reports_->sent.begin(), reports_->sent.end(),
                      [&](const engine::Report& r) { return r.event == event; }));
  }
  // Each wave gets its own spawn area, so both lists have the same length.
  static std::vector<WorldWave> Small(int waves, int enemies) {
    WorldWave w;
    for (int i = 0; i < waves; ++i) {
      w.Waves.push_back(MakeWave({{ENEMY_TYPE::Fly, 0, enemies}}, 0.2f, 0.1f));
      w.spawnAreas.push_back({{{0, 4.2f}, {1, 0.2f}}});
    }
    return {w};
  }
  engine::RecordingReportSink* reports_ = nullptr;
};

TEST_F(WavesTest, AWorldBeyondTheListRepeatsIt) {
  std::vector<WorldWave> five(5);
  // World i has i + 1 waves, so the wave count tells which world was taken: 7 wraps round to index
  // 2, which has 3.
  for (int i = 0; i < 5; ++i) five[static_cast<size_t>(i)] = Small(i + 1, 1)[0];
  Battle(7, five);
  EXPECT_EQ(WaveManager::Get()->waveCount(), 3);
}

TEST_F(WavesTest, TheFirstWaveStartsHalfASecondInAndTheCounterShowsIt) {
  Battle(0, Small(5, 1));
  WaveManager* waves = WaveManager::Get();
  // Only three frames have run, well short of half a second.
  EXPECT_EQ(Count("progression_start"), 0);
  world_->StepSeconds(0.6f);
  EXPECT_EQ(waves->waveCountTxt->text(), "Wave 1 / 5");
  EXPECT_EQ(Count("progression_start"), 1);
  EXPECT_EQ(GameplayUiController::Current()->ShopCoin(), 100);
}

TEST_F(WavesTest, TheClockShowsGameTimeOfPlayOnly) {
  EXPECT_EQ(WaveManager::ClockText(65), "01:05");
  EXPECT_EQ(WaveManager::ClockText(0), "00:00");
  // At 0.1 s each, 200 enemies take 20 s to come, so the wave cannot end while the clock is
  // watched.
  Battle(0, Small(5, 200));
  WaveManager* waves = WaveManager::Get();
  world_->StepSeconds(0.6f);  // the shop is open now
  const std::string shown = waves->playTimeText->text();
  world_->StepSeconds(0.5f);
  EXPECT_EQ(waves->playTimeText->text(), shown);  // frozen while it is open
  // Long enough for the shop to close by itself and for play to move the clock on.
  world_->StepSeconds(6);
  EXPECT_NE(waves->playTimeText->text(), shown);
}

TEST_F(WavesTest, TheLastWaveWinsAtOnceAndReportsItsNumber) {
  Battle(0, Small(2, 1));
  WaveManager* waves = WaveManager::Get();
  std::vector<int> ended;
  // Tied to the manager's life flag, so there is no subscription to remove by hand.
  WaveManager::OnWaveEnd.Add([&](int i) { ended.push_back(i); }, waves->lifeFlag());
  // Kills enemies as they come and stops on the frame the result changes; 20 s of frames is the
  // limit, so a level that never ends fails instead of hanging.
  for (int i = 0; i < 60 * 20 && GameplayUiController::Current()->levelResult ==
                                     GameplayUiController::LevelResult::Playing;
       ++i) {
    world_->Step(1.0f / 60);
    for (Enemy* e : EnemySpawner::Get()->GetAllEnemies()) e->TakeDamage(1e6f, false);
  }
  EXPECT_EQ(GameplayUiController::Current()->levelResult, GameplayUiController::LevelResult::Won);
  EXPECT_EQ(ended, (std::vector<int>{0, 1}));
  // One past the last index, 1.
  EXPECT_EQ(waves->CurrentWaveInd(), 2);
  ASSERT_FALSE(reports_->sent.empty());
  const engine::Report& last = reports_->sent.back();
  EXPECT_EQ(last.event, "game_finish");
  EXPECT_EQ(last.fields.back().second, "1_2");
}

// Mend: a wave completed after a defeat is no win and no report.
TEST_F(WavesTest, ACompletionAfterADefeatIsNoWin) {
  Battle(0, Small(1, 1));
  // By now the shop has closed and the only enemy is on the field, so killing it later completes
  // the wave.
  world_->StepSeconds(3);
  Fence* fence = GameplayUiController::Current()->levelController()->Fence();
  fence->TakeDamage(1e6f, {0, 2, 0});
  EXPECT_EQ(GameplayUiController::Current()->levelResult, GameplayUiController::LevelResult::Lost);
  const int before = Count("progression_complete");
  // These deaths complete the wave, but the level is already lost: the result, the reports and the
  // wave index must stay as they are.
  for (Enemy* e : EnemySpawner::Get()->GetAllEnemies()) e->TakeDamage(1e6f, false);
  world_->StepSeconds(0.5f);
  EXPECT_EQ(GameplayUiController::Current()->levelResult, GameplayUiController::LevelResult::Lost);
  EXPECT_EQ(Count("progression_complete"), before);
  EXPECT_EQ(WaveManager::Get()->CurrentWaveInd(), 0);
}

TEST_F(WavesTest, AFallDuringTheGapStopsTheNextWave) {
  Battle(0, Small(3, 1));
  int guard = 0;
  // Ends on the frame the first wave is counted as done, which is inside the pause before the
  // second.
  while (WaveManager::Get()->CurrentWaveInd() == 0 && guard++ < 60 * 20) {
    world_->Step(1.0f / 60);
    for (Enemy* e : EnemySpawner::Get()->GetAllEnemies()) e->TakeDamage(1e6f, false);
  }
  // Read during the pause, so a wave that started after the fall would show as another
  // progression_start.
  const int coins = GameplayUiController::Current()->ShopCoin();
  const int starts = Count("progression_start");
  GameplayUiController::Current()->levelController()->Fence()->TakeDamage(1e6f, {0, 2, 0});
  world_->StepSeconds(3);
  EXPECT_EQ(GameplayUiController::Current()->ShopCoin(), coins);
  EXPECT_EQ(Count("progression_start"), starts);
}

// Mend: the spawner counts a death before anyone else hears it, so the last death of the
// last wave has ended the level when the others (the skill choice) are told.
TEST_F(WavesTest, TheLastDeathEndsTheLevelBeforeOtherDeathListenersRun) {
  std::vector<GameplayStatus> seen;
  // Added before the scene is built, so the result does not depend on this listener coming after
  // the scene's own.
  auto sub =
      Enemy::OnDeath.Add([&](Enemy*) { seen.push_back(GameManager::CurrentGameplayStatus()); });
  Battle(0, Small(1, 1));
  for (int i = 0; i < 60 * 5 && seen.empty(); ++i) {
    world_->Step(1.0f / 60);
    for (Enemy* e : EnemySpawner::Get()->GetAllEnemies()) e->TakeDamage(1e6f, false);
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], GameplayStatus::NotPlaying);
  // The list is static and the listener refers to the local vector, so it must be removed before
  // the test returns.
  Enemy::OnDeath.Remove(sub);
}

// Mend: the spawner reads the fence when a wave starts (the level is made after it starts).
TEST_F(WavesTest, EnemiesAimAtTheFenceOfTheLevelMadeAfterTheSpawner) {
  Battle(0, Small(1, 1));
  world_->StepSeconds(3);
  std::vector<Enemy*> enemies = EnemySpawner::Get()->GetAllEnemies();
  ASSERT_EQ(enemies.size(), 1u);
  // The aim point lies at the fence's height, which the enemy can only have if the spawner found
  // the fence of this level.
  EXPECT_NEAR(enemies[0]->HitWorldPoint().y, 2.75f, 0.05f);
}

TEST_F(WavesTest, ABossShowsItsHealthBarUntilItDies) {
  WorldWave w;
  w.Waves.push_back(MakeWave({{ENEMY_TYPE::BugBoss, 0, 1}}, 0.1f, 0.1f));
  w.spawnAreas.push_back({{{0, 4.2f}, {1, 0.2f}}});
  Battle(0, {w});
  // Covers the shop closing by itself, the start delay and the 2 s boss warning.
  world_->StepSeconds(6);
  LevelController* level = GameplayUiController::Current()->levelController();
  ASSERT_TRUE(level->bossEnemyHealthBar);
  EXPECT_TRUE(level->bossEnemyHealthBar->gameObject()->activeSelf());
  Enemy* boss = EnemySpawner::Get()->GetAllEnemies().at(0);
  boss->TakeDamage(boss->MaxHealth() / 2, false);
  EXPECT_NEAR(level->bossEnemyHealthBar->value(), 0.5f, 1e-4f);
  boss->TakeDamage(1e6f, false);
  // The empty bar stays for a while after the death: still shown at 0.9 s, gone by 1.5 s.
  world_->StepSeconds(0.9f);
  EXPECT_TRUE(level->bossEnemyHealthBar->gameObject()->activeSelf());
  world_->StepSeconds(0.6f);
  EXPECT_FALSE(level->bossEnemyHealthBar->gameObject()->activeSelf());
}

// Mend: the battle's shared state goes with the scene.
TEST_F(WavesTest, TheFenceDeathListIsClearedWhenTheBattleGoes) {
  Battle(0, Small(1, 1));
  // Added without a life flag, so only the reset can take it off the list.
  Fence::OnDeath.Add([] {});
  EXPECT_GT(Fence::OnDeath.count(), 0u);
  ResetBattleStatics();
  EXPECT_EQ(Fence::OnDeath.count(), 0u);
}

TEST(ReportsTest, TheLocalSinkWritesOneJsonLinePerReport) {
  // The service and event come first, then the fields. Quotes inside a value must be escaped, or
  // the line would not be valid JSON.
  EXPECT_EQ(engine::LocalReportSink::ToJson({"sdk", "game_start", {{"level", "1_\"2\""}}}),
            R"({"service":"sdk","event":"game_start","level":"1_\"2\""})");
}
