/*
 * Turns the waves JSON into playable worlds and hands out single waves with their final
 * multipliers. The loader reads each world's settings first, then builds each wave with ReadWave
 * and passes it through ValidateWave before keeping it. Field errors travel as exceptions and are
 * caught per world or per wave, so one bad entry costs only itself. A kept wave and its rectangles
 * are appended together, so one index serves both lists. That index counts kept waves: if the
 * second of three is dropped, the third becomes wave 1.
 */
#include "battle/waves/wave_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "battle/enemies/enemy_data.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"
#include "toolkit/tools/utility.h"

namespace {

namespace content = engine::content;

// Times in seconds, and multipliers; far beyond any authored value, but finite.
constexpr content::Range kSeconds{0, 3600};
constexpr content::Range kMultiplier{0, 1000};
// Increments may be negative, so a world can also lower its multipliers from their start values.
constexpr content::Range kIncrement{-1000, 1000};
// Spawn areas are placed in world units on a field a few units wide.
constexpr content::Range kCoordinate{-1000, 1000};
// Zero is allowed: a rectangle may shrink to a line or a point.
constexpr content::Range kExtent{0, 1000};
// Caps the count of one row, not of the whole wave.
constexpr int64_t kMostOfOneKind = 10000;

engine::Vector2 Pair(const content::Reader& r, const char* key, content::Range range) {
  const std::vector<float> v = r.RequiredNumbers(key, range);
  // Fail must not return, since the next line indexes both numbers.
  if (v.size() != 2) r.Fail(key, "needs two numbers");
  return {v[0], v[1]};
}

// Appends the rectangles to `areas` as it goes. A field error can leave the list partly filled, so
// the caller passes a new list for each wave and drops it on failure.
WaveDataSO ReadWave(const content::Reader& w, std::vector<SpawnRect>& areas) {
  WaveDataSO wave;
  wave.waveStartDelay = w.Number("waveStartDelay", 1, kSeconds);
  // The key is optional, but Pair requires it, so its presence is tested first; without it the
  // struct's default of 0.2 to 0.2 stays.
  if (w.Has("enemySpawnIntervalRange"))
    wave.enemySpawnIntervalRange = Pair(w, "enemySpawnIntervalRange", kSeconds);
  wave.OfferedShopCoin =
      w.Integer("OfferedShopCoin", 100, 0, static_cast<int64_t>(content::kLargest));
  const content::Json& rows = w.RequiredList("enemies");
  for (size_t i = 0; i < rows.size(); ++i) {
    const content::Reader r(rows[i], w.Path("enemies") + "[" + std::to_string(i) + "]");
    EnemySpawnData row;
    // Any whole number here; whether it names a kind is checked against the catalogue below.
    row.enemyType = static_cast<ENEMY_TYPE>(r.Integer("enemyType", -1));
    row.priority = r.Integer("priority", 0, -1000, 1000);
    row.spawnCount = r.Integer("spawnCount", 0, 0, kMostOfOneKind);
    row.healthMultiplier = r.Number("healthMultiplier", 1, kMultiplier);
    row.damageMultiplier = r.Number("damageMultiplier", 1, kMultiplier);
    wave.enemyForWaves.push_back(row);
  }
  const content::Json& list = w.RequiredList("areas");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = w.Path("areas") + "[" + std::to_string(i) + "]";
    const content::Json& a = list[i];
    // The shape is checked before the loop below indexes four entries; the first two are read as
    // coordinates, the last two as extents.
    if (!a.is_array() || a.size() != 4)
      throw content::FieldError{at, "needs [centre x, centre y, width, height]"};
    float v[4];
    for (size_t k = 0; k < 4; ++k)
      v[k] = static_cast<float>(content::ReadNumber(a[k], at + "[" + std::to_string(k) + "]",
                                                    k < 2 ? kCoordinate : kExtent));
    areas.push_back({{v[0], v[1]}, {v[2], v[3]}});
  }
  // The total is cached, not computed on demand. Without this call it would stay 0 and
  // ValidateWave would refuse the wave as empty.
  wave.UpdateTotalEnemies();
  return wave;
}

// One world of one wave with one small enemy: the battle still runs when the file is broken.
WorldWave StandInWorld() {
  // Built in code and not passed through ValidateWave, so it has to satisfy those checks by
  // itself: three enemies, and a rectangle reaching from x -1.5 to 1.5 and y 4.35 to 4.85.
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
  // Starting from zero lets this be called again after the rows change. Counts of 5, -2 and 3 give
  // 8.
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
  // Checked before the cast to size_t, which would turn a negative index into a huge one. The
  // caller gets a default wave with no rows and a total of 0.
  if (waveInd < 0 || waveInd >= WaveCount()) {
    engine::Log::Error("WorldWave: no wave " + std::to_string(waveInd));
    return {};
  }
  // The multipliers go into a copy, so the stored wave keeps its authored values for the next
  // request.
  WaveDataSO copy = Tools::Utility::CloneSO(Waves[static_cast<size_t>(waveInd)]);
  // With a health start of 1 and increment of 0.5, wave 3 gets 2.5; with a damage start of 1 and
  // increment of 0.2, every wave gets 1.2. These replace the rows' own values instead of scaling
  // them.
  if (overrideMultipliers) {
    // The damage increment is added once, whatever the wave; the health one per wave.
    copy.SetMiltipliers(startHealthMultiplier + healthMultiplierIncreamentPerWave * waveInd,
                        startDamageMultiplier + damageMultiplierIncreamentPerWave);
  }
  return copy;
}

// Stops at the first problem. The text begins with the field's name because the loader joins it to
// the wave's path with a dot.
std::string ValidateWave(const WaveDataSO& wave, const std::vector<SpawnRect>& areas) {
  if (areas.empty()) return "areas: the wave has no spawn rectangle";
  for (size_t i = 0; i < areas.size(); ++i)
    if (areas[i].size.x < 0 || areas[i].size.y < 0)
      return "areas[" + std::to_string(i) + "]: width and height must not be negative";
  // Reads the cached total, so UpdateTotalEnemies must have run. A row with count 0 is fine as
  // long as another row has enemies.
  if (wave.TotalEnemies() <= 0) return "enemies: the wave holds no enemy (total 0)";
  // Rows that spawn nothing are checked too.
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
    WorldWave world;
    // Declared outside the try because the waves are still read through it afterwards.
    std::optional<content::Reader> w;
    try {
      w.emplace(list[wi], "worlds[" + std::to_string(wi) + "]");
      world.overrideMultipliers = w->Bool("overrideMultipliers", false);
      world.startHealthMultiplier = w->Number("startHealthMultiplier", 1, kMultiplier);
      world.healthMultiplierIncreamentPerWave =
          w->Number("healthMultiplierIncreamentPerWave", 0, kIncrement);
      world.startDamageMultiplier = w->Number("startDamageMultiplier", 1, kMultiplier);
      world.damageMultiplierIncreamentPerWave =
          w->Number("damageMultiplierIncreamentPerWave", 0, kIncrement);
      // Called only for its check: a missing list fails here, inside the world's own try, before
      // the loop below relies on it.
      w->RequiredList("waves");
    } catch (const content::FieldError& e) {
      engine::Log::Error(content::Describe(path, e) + "; the world is left out");
      continue;
    }
    const content::Json& waves = w->At("waves");
    for (size_t k = 0; k < waves.size(); ++k) {
      const std::string waveAt = w->Path("waves") + "[" + std::to_string(k) + "]";
      std::vector<SpawnRect> areas;
      try {
        WaveDataSO wave = ReadWave(content::Reader(waves[k], waveAt), areas);
        std::string problem = ValidateWave(wave, areas);
        if (!problem.empty()) {
          engine::Log::Error(path + ": " + waveAt + "." + problem + "; the wave is left out");
          continue;
        }
        world.Waves.push_back(std::move(wave));
        world.spawnAreas.push_back(std::move(areas));
      } catch (const content::FieldError& e) {
        engine::Log::Error(content::Describe(path, e) + "; the wave is left out");
      }
    }
    if (world.Waves.empty()) {
      engine::Log::Error(path + ": worlds[" + std::to_string(wi) +
                         "] has no sound wave; the world is left out");
      continue;
    }
    worlds.push_back(std::move(world));
  }
  // Also reached when the file's list of worlds is empty.
  if (worlds.empty()) {
    engine::Log::Error(path + ": no sound world; one small stand-in world is used");
    worlds.push_back(StandInWorld());
  }
  return worlds;
}

std::vector<WorldWave> LoadShippedWorldWaves() {
  return LoadWorldWaves(engine::Application::contentPath() + "/battle/waves.json");
}
