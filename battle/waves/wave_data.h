#pragma once
// The authored waves (content/battle/waves.json): per world a list of waves, each a list of
// enemy rows spawned group by group in ascending priority, with the rectangles the wave's
// enemies appear in.
#include <string>
#include <vector>

#include "core/types/game_types.h"
#include "engine/math/vector.h"

struct EnemySpawnData {
  ENEMY_TYPE enemyType = ENEMY_TYPE::Bug;
  int priority = 0;
  int spawnCount = 0;
  float healthMultiplier = 1;
  float damageMultiplier = 1;
};

class WaveDataSO {
 public:
  std::vector<EnemySpawnData> enemyForWaves;
  float waveStartDelay = 1;
  engine::Vector2 enemySpawnIntervalRange{0.2f, 0.2f};
  int OfferedShopCoin = 100;

  int TotalEnemies() const { return totalEnemies_; }
  // The sum of the rows' counts; a negative count counts as 0.
  void UpdateTotalEnemies();
  // Non-boss rows take the given multipliers; boss rows keep their own.
  void SetMiltipliers(float healthMultiplier, float damageMultiplier);

 private:
  int totalEnemies_ = 0;
};

// A spawn rectangle: centre and size in the enemy holder's frame.
struct SpawnRect {
  engine::Vector2 center;
  engine::Vector2 size;
};

class WorldWave {
 public:
  std::vector<WaveDataSO> Waves;
  bool overrideMultipliers = false;
  float startHealthMultiplier = 1;
  float healthMultiplierIncreamentPerWave = 0;
  float startDamageMultiplier = 1;
  float damageMultiplierIncreamentPerWave = 0;
  // The rectangles of each wave index (the spawner's spawn positions).
  std::vector<std::vector<SpawnRect>> spawnAreas;

  int WaveCount() const { return static_cast<int>(Waves.size()); }
  // An independent copy of wave `waveInd` with the world's multipliers applied when asked.
  WaveDataSO GetWaveData(int waveInd) const;
};

// Reads every world's waves. A broken wave gets one error naming file and field and is left
// out; a world left without waves is left out; with no world at all, one small world stands in.
std::vector<WorldWave> LoadWorldWaves(const std::string& path);
std::vector<WorldWave> LoadShippedWorldWaves();
// The check of one wave; empty when sound, else the field and its problem.
std::string ValidateWave(const WaveDataSO& wave, const std::vector<SpawnRect>& areas);
