#include "battle/waves/wave_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/enemies/enemy_data.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "toolkit/tools/utility.h"

namespace {

struct FieldError {
  std::string field, problem;
};

template <class T>
T Get(const nlohmann::json& j, const char* field, T fallback) {
  if (!j.contains(field)) return fallback;
  try {
    return j[field].get<T>();
  } catch (const nlohmann::json::exception&) {
    throw FieldError{field, "has the wrong type"};
  }
}

engine::Vector2 Pair(const nlohmann::json& j, const std::string& field) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw FieldError{field, "needs two numbers"};
  return {j[0].get<float>(), j[1].get<float>()};
}

WaveDataSO ReadWave(const nlohmann::json& w, std::vector<SpawnRect>& areas) {
  WaveDataSO wave;
  wave.waveStartDelay = Get<float>(w, "waveStartDelay", 1);
  if (w.contains("enemySpawnIntervalRange"))
    wave.enemySpawnIntervalRange = Pair(w["enemySpawnIntervalRange"], "enemySpawnIntervalRange");
  wave.OfferedShopCoin = Get<int>(w, "OfferedShopCoin", 100);
  if (!w.contains("enemies") || !w["enemies"].is_array())
    throw FieldError{"enemies", "is missing or not a list"};
  const auto& rows = w["enemies"];
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string at = "enemies[" + std::to_string(i) + "]";
    try {
      EnemySpawnData row;
      row.enemyType = static_cast<ENEMY_TYPE>(Get<int>(rows[i], "enemyType", -1));
      row.priority = Get<int>(rows[i], "priority", 0);
      row.spawnCount = Get<int>(rows[i], "spawnCount", 0);
      row.healthMultiplier = Get<float>(rows[i], "healthMultiplier", 1);
      row.damageMultiplier = Get<float>(rows[i], "damageMultiplier", 1);
      wave.enemyForWaves.push_back(row);
    } catch (FieldError& e) {
      e.field = at + "." + e.field;
      throw;
    }
  }
  if (!w.contains("areas") || !w["areas"].is_array()) throw FieldError{"areas", "is missing"};
  for (size_t i = 0; i < w["areas"].size(); ++i) {
    const auto& a = w["areas"][i];
    if (!a.is_array() || a.size() != 4)
      throw FieldError{"areas[" + std::to_string(i) + "]",
                       "needs [centre x, centre y, width, height]"};
    areas.push_back(
        {{a[0].get<float>(), a[1].get<float>()}, {a[2].get<float>(), a[3].get<float>()}});
  }
  wave.UpdateTotalEnemies();
  return wave;
}

// One world of one wave with one small enemy: the battle still runs when the file is broken.
WorldWave StandInWorld() {
  WorldWave world;
  WaveDataSO wave;
  wave.enemyForWaves.push_back({ENEMY_TYPE::Bug, 0, 3, 1, 1});
  wave.UpdateTotalEnemies();
  world.Waves.push_back(wave);
  world.spawnAreas.push_back({{{0, 4.6f}, {3, 0.5f}}});
  return world;
}

}  // namespace

void WaveDataSO::UpdateTotalEnemies() {
  totalEnemies_ = 0;
  for (const EnemySpawnData& row : enemyForWaves) totalEnemies_ += std::max(0, row.spawnCount);
}

void WaveDataSO::SetMiltipliers(float healthMultiplier, float damageMultiplier) {
  for (EnemySpawnData& row : enemyForWaves) {
    if (EnemyCatalogue::IsBoss(row.enemyType)) continue;
    row.healthMultiplier = healthMultiplier;
    row.damageMultiplier = damageMultiplier;
  }
}

WaveDataSO WorldWave::GetWaveData(int waveInd) const {
  if (waveInd < 0 || waveInd >= WaveCount()) {
    engine::Log::Error("WorldWave: no wave " + std::to_string(waveInd));
    return {};
  }
  WaveDataSO copy = Tools::Utility::CloneSO(Waves[static_cast<size_t>(waveInd)]);
  if (overrideMultipliers) {
    // The damage increment is added once, whatever the wave; the health one per wave.
    copy.SetMiltipliers(startHealthMultiplier + healthMultiplierIncreamentPerWave * waveInd,
                        startDamageMultiplier + damageMultiplierIncreamentPerWave);
  }
  return copy;
}

std::string ValidateWave(const WaveDataSO& wave, const std::vector<SpawnRect>& areas) {
  if (areas.empty()) return "areas: the wave has no spawn rectangle";
  for (size_t i = 0; i < areas.size(); ++i)
    if (areas[i].size.x < 0 || areas[i].size.y < 0)
      return "areas[" + std::to_string(i) + "]: width and height must not be negative";
  if (wave.TotalEnemies() <= 0) return "enemies: the wave holds no enemy (total 0)";
  for (size_t i = 0; i < wave.enemyForWaves.size(); ++i)
    if (!EnemyCatalogue::Find(wave.enemyForWaves[i].enemyType))
      return "enemies[" + std::to_string(i) + "].enemyType: no such enemy kind (" +
             std::to_string(static_cast<int>(wave.enemyForWaves[i].enemyType)) + ")";
  if (wave.enemySpawnIntervalRange.x < 0 || wave.enemySpawnIntervalRange.y < 0)
    return "enemySpawnIntervalRange: intervals must not be negative";
  if (wave.waveStartDelay < 0) return "waveStartDelay: must not be negative";
  return {};
}

std::vector<WorldWave> LoadWorldWaves(const std::string& path) {
  std::vector<WorldWave> worlds;
  std::string unreadable;
  const std::optional<nlohmann::json> loaded = engine::content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; one small stand-in world is used");
    return {StandInWorld()};
  }
  const nlohmann::json& root = *loaded;
  if (!root.is_object() || !root.contains("worlds") || !root["worlds"].is_array()) {
    engine::Log::Error(path +
                       ": field worlds is missing or not a list; one small stand-in world is used");
    return {StandInWorld()};
  }
  const auto& list = root["worlds"];
  for (size_t wi = 0; wi < list.size(); ++wi) {
    const std::string at = "worlds[" + std::to_string(wi) + "]";
    const auto& w = list[wi];
    WorldWave world;
    try {
      world.overrideMultipliers = Get<bool>(w, "overrideMultipliers", false);
      world.startHealthMultiplier = Get<float>(w, "startHealthMultiplier", 1);
      world.healthMultiplierIncreamentPerWave =
          Get<float>(w, "healthMultiplierIncreamentPerWave", 0);
      world.startDamageMultiplier = Get<float>(w, "startDamageMultiplier", 1);
      world.damageMultiplierIncreamentPerWave =
          Get<float>(w, "damageMultiplierIncreamentPerWave", 0);
    } catch (const FieldError& e) {
      engine::Log::Error(path + ": " + at + "." + e.field + " " + e.problem +
                         "; the world is left out");
      continue;
    }
    if (!w.contains("waves") || !w["waves"].is_array()) {
      engine::Log::Error(path + ": " + at + ".waves is missing; the world is left out");
      continue;
    }
    for (size_t k = 0; k < w["waves"].size(); ++k) {
      const std::string waveAt = at + ".waves[" + std::to_string(k) + "]";
      std::vector<SpawnRect> areas;
      try {
        WaveDataSO wave = ReadWave(w["waves"][k], areas);
        std::string problem = ValidateWave(wave, areas);
        if (!problem.empty()) {
          engine::Log::Error(path + ": " + waveAt + "." + problem + "; the wave is left out");
          continue;
        }
        world.Waves.push_back(std::move(wave));
        world.spawnAreas.push_back(std::move(areas));
      } catch (const FieldError& e) {
        engine::Log::Error(path + ": " + waveAt + "." + e.field + " " + e.problem +
                           "; the wave is left out");
      } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(path + ": " + waveAt + " " + e.what() + "; the wave is left out");
      }
    }
    if (world.Waves.empty()) {
      engine::Log::Error(path + ": " + at + " has no sound wave; the world is left out");
      continue;
    }
    worlds.push_back(std::move(world));
  }
  if (worlds.empty()) {
    engine::Log::Error(path + ": no sound world; one small stand-in world is used");
    worlds.push_back(StandInWorld());
  }
  return worlds;
}

std::vector<WorldWave> LoadShippedWorldWaves() {
  return LoadWorldWaves(engine::Application::contentPath() + "/battle/waves.json");
}
