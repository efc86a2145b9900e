/*
 * Runs one wave at a time: StartWave stores the wave and starts a coroutine that brings enemies in
 * by priority group, and OnEnemyDead counts them down until the wave's callback is called. Enemy
 * deaths are heard only once Start has subscribed. Spawned enemies are kept in activeEnemies_,
 * which also feeds a cached list of positions, while the range searches ask the physics world
 * instead. When the shop opens, the current wave's spawn rectangles are shown as pulsing marks
 * round the hub, and closing it hides them.
 */
#include "battle/waves/enemy_spawner.h"

#include <algorithm>
#include <cmath>

#include "battle/enemies/battle_pool.h"
#include "battle/enemies/enemy.h"
#include "battle/enemies/fence.h"
#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/supply/essence_hub.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/fixed_length_priority_queue.h"
#include "toolkit/tools/utility.h"

using engine::Vector3;
namespace Tween = engine::Tween;

namespace {
// Whole numbers in [lower, upper) from the engine's generator, which the run's seed seeds.
int RandomInt(int lower, int upper) {
  return engine::Random::Range(lower, upper);
}
}  // namespace

// When no layer is called "Enemy", layer 8 is given that name, so later lookups by name find the
// same layer as the search mask.
int EnemySpawner::EnemyLayer() {
  int layer = engine::LayerMask::NameToLayer("Enemy");
  if (layer < 0) {
    layer = 8;
    engine::LayerMask::SetLayerName(layer, "Enemy");
  }
  return layer;
}

void EnemySpawner::Awake() {
  // A mask has one bit per layer: layer 8 gives 256.
  enemyMask_ = 1 << EnemyLayer();
  // Hundreds of enemies and troops query every frame: they read the places of the last physics
  // step instead of re-reading every collider per query.
  engine::Physics2D::SetAutoSyncTransforms(false);
}

void EnemySpawner::Start() {
  Enemy::OnDeathCounted.Add([this](Enemy* e) { OnEnemyDead(e); }, lifeFlag());
  InGameShop::OnShopAppeared.Add([this] { OnShopAppeared(); }, lifeFlag());
  InGameShop::OnShopClosed.Add([this] { OnShopClosed(); }, lifeFlag());
  enemyDestroyed = 0;
  if (enemyDestroyedCountTxt) enemyDestroyedCountTxt->SetText("0");
}

void EnemySpawner::OnDestroy() {
  ReleaseInstance();
}

Fence* EnemySpawner::CurrentFence() const {
  // Read when a wave starts: the level may have been made after the spawner started.
  LevelController* level = LevelController::Get();
  return level ? level->Fence() : nullptr;
}

void EnemySpawner::StartWave(int waveInd, const WaveDataSO& waveData,
                             std::function<void()> onWaveComplete) {
  currentWaveInd_ = waveInd;
  currentWaveData_ = waveData;
  onWaveComplete_ = std::move(onWaveComplete);
  // The total must be brought up to date before it is read, because the remaining count decides
  // when the wave is complete. All of this is set before the coroutine starts, as the coroutine
  // reads it.
  currentWaveData_.UpdateTotalEnemies();
  remainingWaveEnemyCount_ = currentWaveData_.TotalEnemies();
  StartCoroutine(SpawnEnemyInWave());
}

// Moves on to the group with the lowest priority above the current one and returns false when none
// is left. Take rows with priorities 2, 1, 2, 5 and counts 3, 4, 1, 0: the first call enters
// priority 1 with 4 enemies, the second enters priority 2 with rows 0 and 2 and 4 enemies, and the
// third passes over the empty 5 and returns false. The priority rises on each pass, so the loop
// ends.
bool EnemySpawner::UpdateDataToNextWaveItemPriority(const std::vector<int>& rowRemaining) {
  const auto& rows = currentWaveData_.enemyForWaves;
  for (;;) {
    currentPriorityWaveTroopItemInds_.clear();
    remainingEnemyCountToSpawnInCurrentPriority_ = 0;
    std::optional<int> next;
    for (const EnemySpawnData& row : rows)
      if ((!currentPriority_ || row.priority > *currentPriority_) &&
          (!next || row.priority < *next))
        next = row.priority;
    if (!next) return false;
    currentPriority_ = next;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].priority != *next) continue;
      currentPriorityWaveTroopItemInds_.push_back(static_cast<int>(i));
      remainingEnemyCountToSpawnInCurrentPriority_ += rowRemaining[i];
    }
    // A group whose rows hold nobody is passed over rather than entered.
    if (remainingEnemyCountToSpawnInCurrentPriority_ > 0) return true;
  }
}

// Spawns the wave over time: wait, choose a point, choose a row from the current priority group,
// then take an enemy from the pool and set it up. A higher priority number begins only after the
// lower group has been used up.
engine::Routine EnemySpawner::SpawnEnemyInWave() {
  spawning_ = true;
  spawnedInWave_ = 0;
  co_await engine::WaitForSeconds(currentWaveData_.waveStartDelay);
  std::vector<SpawnRect> rects;
  if (currentWaveInd_ >= 0 && currentWaveInd_ < static_cast<int>(spawnPositions.size()))
    rects = spawnPositions[static_cast<size_t>(currentWaveInd_)].positionRts;
  if (rects.empty()) {
    engine::Log::Error("EnemySpawner: wave " + std::to_string(currentWaveInd_) +
                       " has no spawn rectangle; its enemies come from the top middle");
    // A rectangle of zero size, so all enemies of such a wave start from this single point.
    rects.push_back({{0, 4.6f}, {0, 0}});
  }
  // Runs parallel to enemyForWaves by index, and the wave data itself stays unchanged. A negative
  // count is treated as 0.
  std::vector<int> rowRemaining;
  for (const EnemySpawnData& row : currentWaveData_.enemyForWaves)
    rowRemaining.push_back(std::max(0, row.spawnCount));
  currentPriority_.reset();
  // The result can be ignored here: with nothing to spawn the group count stays 0, and the loop
  // asks again and breaks.
  UpdateDataToNextWaveItemPriority(rowRemaining);
  GameManager* gm = GameManager::GetInstance();
  Fence* fence = CurrentFence();

  while (spawnedInWave_ < currentWaveData_.TotalEnemies()) {
    co_await engine::WaitForSeconds(Tools::Utility::RandomExtended(
        currentWaveData_.enemySpawnIntervalRange.x, currentWaveData_.enemySpawnIntervalRange.y));
    // Tested after the wait because the battle may end during it. Enemies not yet spawned stay in
    // the remaining count, so a wave cut short is not reported as complete.
    if (GameManager::CurrentGameplayStatus() == GameplayStatus::NotPlaying) break;

    // Each rectangle is equally likely, whatever its area.
    const SpawnRect& r = rects[static_cast<size_t>(RandomInt(0, static_cast<int>(rects.size())))];
    Vector3 local(r.center.x, r.center.y, 0);
    // The size is the full extent: a centre x of 1 with a width of 4 gives points from -1 to 3.
    local.x += Tools::Utility::RandomExtended(-r.size.x / 2, r.size.x / 2);
    local.y += Tools::Utility::RandomExtended(-r.size.y / 2, r.size.y / 2);
    Vector3 spawnPoint = enemyHolderT ? enemyHolderT->TransformPoint(local) : local;

    if (remainingEnemyCountToSpawnInCurrentPriority_ <= 0 &&
        !UpdateDataToNextWaveItemPriority(rowRemaining))
      break;
    // This group count and the row's own count below go down together; if only one did, the group
    // would seem to have enemies that no row can supply.
    --remainingEnemyCountToSpawnInCurrentPriority_;
    const int groupSize = static_cast<int>(currentPriorityWaveTroopItemInds_.size());
    // Starts at a random row and walks round the group to the first one with enemies left. If the
    // group is rows 0, 2 and 3 with 0, 4 and 1 left, a pick of 0 skips the empty row 0 and takes
    // row 2. The draw is over rows, so a large row is not favoured over a small one.
    int pick = RandomInt(0, groupSize);
    int row = -1;
    for (int k = 0; k < groupSize; ++k) {
      int candidate =
          currentPriorityWaveTroopItemInds_[static_cast<size_t>((pick + k) % groupSize)];
      if (rowRemaining[static_cast<size_t>(candidate)] > 0) {
        row = candidate;
        break;
      }
    }
    if (row < 0) break;  // cannot happen while the group count matches its rows
    --rowRemaining[static_cast<size_t>(row)];
    const EnemySpawnData& data = currentWaveData_.enemyForWaves[static_cast<size_t>(row)];

    // Static so that the reference below still has an object to refer to after a wait when there
    // is no GameManager.
    static const engine::Prefab none;
    const engine::Prefab& templ = gm ? gm->GetEnemyTemplate(data.enemyType) : none;
    const bool boss = EnemyCatalogue::IsBoss(data.enemyType);
    // A boss is announced first and appears after an extra wait, on top of the normal interval.
    // Only x and y are replaced, so z still comes from the random point.
    if (boss) {
      if (GameplayUiController* ui = GameplayUiController::Current()) ui->ShowIncomingBoss();
      spawnPoint.x = kBossSpawnPoint.x;
      spawnPoint.y = kBossSpawnPoint.y;
      co_await engine::WaitForSeconds(kBossWarningSeconds);
    }
    // Counted before the template is checked, so a spawn that fails still uses up its place in the
    // wave.
    ++spawnedInWave_;
    if (!templ.valid()) {
      engine::Log::Error("EnemySpawner: no template for enemy kind " +
                         std::to_string(static_cast<int>(data.enemyType)) +
                         "; it is counted as dead");
      // Nobody was spawned, so no death event will come. Counting one here lets the wave still
      // reach its end; it also raises the destroyed count on screen.
      OnEnemyDead(nullptr);
      continue;
    }
    engine::GameObject* go = BattlePool::Take(templ, true, spawnPoint, enemyHolderT.get());
    Enemy* enemy = go ? go->GetComponent<Enemy>() : nullptr;
    if (!enemy) {
      engine::Log::Error("EnemySpawner: template " + templ.name() + " has no Enemy");
      OnEnemyDead(nullptr);
      continue;
    }
    if (boss)
      if (LevelController* level = LevelController::Get()) level->ShowEnemyBossHealthBar(enemy);
    // The point on the fence nearest to where the enemy starts; without a fence it is a default
    // vector.
    Vector3 hitPoint = fence ? fence->GetNearestWorldPointInFence(spawnPoint) : Vector3();
    enemy->Init(data.healthMultiplier, data.damageMultiplier, hitPoint, fence);
    activeEnemies_.emplace_back(enemy);
    // The cached positions lack the new enemy, so the next update must rebuild them even within
    // the refresh interval.
    enemyPositionsValid_ = false;
  }
  spawning_ = false;
}

// Called for each counted death and, with null, for a spawn that failed. Both lower the remaining
// count, but only a real enemy is looked up in the list.
void EnemySpawner::OnEnemyDead(Enemy* enemy) {
  --remainingWaveEnemyCount_;
  ++enemyDestroyed;
  if (enemyDestroyedCountTxt) enemyDestroyedCountTxt->SetText(std::to_string(enemyDestroyed));
  if (enemy) {
    auto it = std::find_if(activeEnemies_.begin(), activeEnemies_.end(),
                           [enemy](const engine::Ref<Enemy>& e) { return e.get() == enemy; });
    // The last entry fills the gap, which avoids shifting the others; the list is therefore not
    // kept in spawn order.
    if (it != activeEnemies_.end()) {
      *it = activeEnemies_.back();
      activeEnemies_.pop_back();
      enemyPositionsValid_ = false;
    }
  }
  if (remainingWaveEnemyCount_ <= 0 && onWaveComplete_) {
    // Copied out and cleared before the call because the callback may start the next wave at once.
    // Clearing afterwards would wipe the callback that StartWave had just stored.
    auto done = onWaveComplete_;
    // One completion per wave, even if more deaths are counted after it.
    onWaveComplete_ = nullptr;
    done();
  }
}

// Returns the enemies whose colliders touch the circle as of the last physics step. The Enemy must
// sit on the collider's own object, and one with two colliders in the circle is listed twice.
std::vector<Enemy*> EnemySpawner::GetEnemiesInRange(Vector3 searchFromPos,
                                                    float searchRadius) const {
  std::vector<Enemy*> out;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(
           {searchFromPos.x, searchFromPos.y}, searchRadius, enemyMask_)) {
    if (auto* e = c->GetComponent<Enemy>()) out.push_back(e);
  }
  return out;
}

Enemy* EnemySpawner::GetNearestEnemyToShoot(Vector3 searchFromPos, float searchRadius) const {
  // One place holds the nearest: a tie is refused, so of equal distances the first found stays.
  Tools::FixedLengthPriorityQueue<Enemy*, float> nearest(1);
  for (Enemy* e : GetEnemiesInRange(searchFromPos, searchRadius)) {
    // Enemies already expected to die are passed over, so the shot goes to one that still needs
    // it.
    if (e->ProbablyWillBeDiedSoon()) continue;
    // Squared distances sort the same way as real ones and save the square root.
    nearest.TryEnqueue(e, (e->transform()->position() - searchFromPos).sqrMagnitude());
  }
  return nearest.Count() > 0 ? nearest.Peek() : nullptr;
}

// Gives 0 for a wave without an entry, even though spawning then uses its one fallback point.
int EnemySpawner::GetCurrentWaveSpawnPositionCount() const {
  if (currentWaveInd_ < 0 || currentWaveInd_ >= static_cast<int>(spawnPositions.size())) return 0;
  return static_cast<int>(spawnPositions[static_cast<size_t>(currentWaveInd_)].positionRts.size());
}

std::vector<Enemy*> EnemySpawner::GetAllEnemies() const {
  std::vector<Enemy*> out;
  for (const auto& e : activeEnemies_)
    if (e) out.push_back(e.get());
  return out;
}

// Compares squared lengths, with the edge included: for a range of 3, rangeSqr is 9 and an enemy
// exactly 3 away counts. A missing list or an index outside it gives false.
bool EnemySpawner::EnemiesInRangeJob::Execute(int index) const {
  if (!positions || index < 0 || index >= static_cast<int>(positions->size())) return false;
  return ((*positions)[static_cast<size_t>(index)] - origin).sqrMagnitude() <= rangeSqr;
}

void EnemySpawner::UpdateEnemyPositionsIfNeeded() {
  const float now = engine::Time::time();
  if (activeEnemies_.empty()) {
    // Swapping with an empty vector also releases the memory, which clear() would keep.
    std::vector<Vector3>().swap(enemyPositions_);
    enemyPositionsValid_ = false;
    return;
  }
  // A rebuild happens when an enemy was added or removed, or when the interval has passed; between
  // those the positions may lag behind moving enemies.
  if (enemyPositionsValid_ && now - enemyPositionsAt_ < kEnemyPositionsRefresh) return;
  // Refs that have gone empty are skipped below, so an index here need not match the same index in
  // activeEnemies_.
  enemyPositions_.clear();
  for (const auto& e : activeEnemies_)
    if (e) enemyPositions_.push_back(e->transform()->position());
  enemyPositionsAt_ = now;
  enemyPositionsValid_ = true;
}

// Puts a mark on one of four fixed places, on the side where the offset is larger. An offset of
// (3, 1) gives (2.6, 0) and 180 degrees, and (1, -4) gives (0, -2.8) and 90. A tie such as (2, 2)
// counts as vertical and gives (0, 2.8) and 270.
Vector3 EnemySpawner::MarkPlace(Vector3 d, float& arrowAngle) {
  if (std::fabs(d.x) > std::fabs(d.y)) {
    arrowAngle = d.x > 0 ? 180.0f : 0.0f;
    return {d.x > 0 ? 2.6f : -2.6f, 0, d.z};
  }
  arrowAngle = d.y > 0 ? 270.0f : 90.0f;
  return {0, d.y > 0 ? 2.8f : -2.8f, d.z};
}

void EnemySpawner::OnShopAppeared() {
  if (!waveAreaMarkHolderT || !waveAreaMarkTemplate.valid()) return;
  std::vector<SpawnRect> rects;
  if (currentWaveInd_ >= 0 && currentWaveInd_ < static_cast<int>(spawnPositions.size()))
    rects = spawnPositions[static_cast<size_t>(currentWaveInd_)].positionRts;
  LevelController* level = LevelController::Get();
  EssenceHub* hub = level ? level->EssenceHub() : nullptr;
  Tools::Utility::SetNumberOfActiveChild<engine::GameObject>(
      waveAreaMarkHolderT.get(), waveAreaMarkTemplate, static_cast<int>(rects.size()), false);
  for (size_t i = 0; i < rects.size(); ++i) {
    engine::Transform* mark = waveAreaMarkHolderT->GetChild(static_cast<int>(i));
    if (!mark) continue;
    if (auto* sr = mark->gameObject()->GetComponent<engine::SpriteRenderer>()) {
      engine::Ref<engine::SpriteRenderer> ref(sr);
      // Ends an earlier pulse, as two endless tweens would otherwise write the same alpha.
      Tween::Kill(sr);
      // The tween swings between this starting value and 1, so it must begin at 0 for a full fade.
      // Each way takes 0.6 s, in real time.
      sr->color.a = 0;
      Tween::To<float>(
          sr, [ref] { return ref->color.a; }, [ref](float a) { ref->color.a = a; }, 1.0f, 0.6f)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetUpdate(true);
    }
    Vector3 world =
        enemyHolderT
            ? enemyHolderT->TransformPoint(Vector3(rects[i].center.x, rects[i].center.y, 0))
            : Vector3(rects[i].center.x, rects[i].center.y, 0);
    // The side is judged in the hub's own space and the place is turned back into world space
    // below. Without a hub, the world origin serves as the centre.
    Vector3 d = hub ? hub->transform()->InverseTransformPoint(world) : world;
    float angle = 0;
    Vector3 place = MarkPlace(d, angle);
    mark->SetPosition(hub ? hub->transform()->TransformPoint(place) : place);
    // Only the mark's first child is turned; the mark itself keeps its rotation.
    if (mark->childCount() > 0) mark->GetChild(0)->SetLocalEulerAngles(Vector3(0, 0, angle));
  }
}

// Stops the pulses, which loop without end, before hiding the marks for reuse. The sound and the
// vibration follow even when there is no mark holder.
void EnemySpawner::OnShopClosed() {
  if (waveAreaMarkHolderT) {
    for (int i = 0; i < waveAreaMarkHolderT->childCount(); ++i) {
      engine::Transform* mark = waveAreaMarkHolderT->GetChild(i);
      if (auto* sr = mark->gameObject()->GetComponent<engine::SpriteRenderer>()) Tween::Kill(sr);
      mark->gameObject()->SetActive(false);
    }
  }
  AudioManager::CallPlaySFX(Sound::EnemyIncoming);
  if (VibrationManager::instance) VibrationManager::instance->PlayHapticLight();
}
