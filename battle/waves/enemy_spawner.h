#pragma once
// The battle's enemy spawner: it runs one wave at a time, spawning the wave's enemies from the
// object pool group by group in ascending priority, each at a random point of one of the
// wave's rectangles; it announces bosses, counts the deaths and calls back when the wave is
// done. While the shop is open it marks at the hub the sides the coming wave arrives from. It
// also answers the troops' range queries through the physics grid.
#include <functional>
#include <optional>
#include <vector>

#include "battle/waves/wave_data.h"
#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "toolkit/tools/singleton_mono.h"

class Enemy;
class Fence;
namespace engine::ui {
class Text;
}

class EnemySpawner : public Tools::SingletonMono<EnemySpawner> {
 public:
  struct SpawnPosition {
    std::vector<SpawnRect> positionRts;
  };
  static constexpr float kBossWarningSeconds = 2.0f;
  static constexpr engine::Vector2 kBossSpawnPoint{0, 4.5f};
  // The physics layer of enemy colliders ("Enemy"), named on first use.
  static int EnemyLayer();

  engine::Ref<engine::Transform> enemyHolderT;
  engine::Ref<engine::Transform> waveAreaMarkHolderT;
  engine::Prefab waveAreaMarkTemplate;  // a sprite with one child, the arrow that is turned
  engine::Ref<engine::ui::Text> enemyDestroyedCountTxt;
  std::vector<SpawnPosition> spawnPositions;
  int enemyDestroyed = 0;

  void StartWave(int waveInd, const WaveDataSO& waveData, std::function<void()> onWaveComplete);
  std::vector<Enemy*> GetEnemiesInRange(engine::Vector3 searchFromPos, float searchRadius) const;
  Enemy* GetNearestEnemyToShoot(engine::Vector3 searchFromPos, float searchRadius) const;
  int GetCurrentWaveSpawnPositionCount() const;
  std::vector<Enemy*> GetAllEnemies() const;

  // A batch range test over the buffered enemy positions, for callers testing many origins
  // without the physics grid: index i is in range when its squared distance (x, y and z) from
  // `origin` is at most `rangeSqr`; an index past the buffer never is.
  struct EnemiesInRangeJob {
    const std::vector<engine::Vector3>* positions = nullptr;
    engine::Vector3 origin;
    float rangeSqr = 0;
    bool Execute(int index) const;
  };
  // Refills the buffer with the live enemies' world positions, at most every 0.3 s of game
  // time; a change in the live enemies since the last fill refills it at once, and no live
  // enemies leave it empty.
  void UpdateEnemyPositionsIfNeeded();
  const std::vector<engine::Vector3>& enemyPositions() const { return enemyPositions_; }
  static constexpr float kEnemyPositionsRefresh = 0.3f;
  int remainingWaveEnemyCount() const { return remainingWaveEnemyCount_; }
  int spawnedInWave() const { return spawnedInWave_; }
  bool spawning() const { return spawning_; }

  // Where a mark goes, in the hub's frame, and its arrow's angle, for a rectangle at `d` from
  // the hub.
  static engine::Vector3 MarkPlace(engine::Vector3 d, float& arrowAngle);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SpawnEnemyInWave();
  bool UpdateDataToNextWaveItemPriority(const std::vector<int>& rowRemaining);
  void OnEnemyDead(Enemy* enemy);
  void OnShopAppeared();
  void OnShopClosed();
  Fence* CurrentFence() const;

  std::function<void()> onWaveComplete_;
  int currentWaveInd_ = 0;
  WaveDataSO currentWaveData_;
  int remainingWaveEnemyCount_ = 0;
  std::optional<int> currentPriority_;
  int remainingEnemyCountToSpawnInCurrentPriority_ = 0;
  std::vector<int> currentPriorityWaveTroopItemInds_;
  std::vector<engine::Ref<Enemy>> activeEnemies_;
  int spawnedInWave_ = 0;
  bool spawning_ = false;
  int enemyMask_ = 0;
  std::vector<engine::Vector3> enemyPositions_;
  float enemyPositionsAt_ = 0;
  bool enemyPositionsValid_ = false;
};
