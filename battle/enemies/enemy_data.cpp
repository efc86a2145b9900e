/*
 * Turns a JSON list of enemy kinds into checked records and keeps one shared list that lookups
 * search. Loading and installing are separate steps: the loader only returns its list, and Find
 * sees the kinds once that list has been handed to Set. A failed field check throws, and the
 * loader catches it entry by entry, so one bad entry does not cost the others.
 */
#include "battle/enemies/enemy_data.h"

#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace {

namespace content = engine::content;

// Enemy sizes, speeds and ranges are a few world units; anything beyond this is a typo.
constexpr content::Range kLength{0, 100};
constexpr content::Range kSize{0, 100, /*aboveLow=*/true};
constexpr content::Range kRate{0, 1000, /*aboveLow=*/true};
constexpr content::Range kColorPart{0, 1};
constexpr int kEnemyKinds = 20;

// The length check comes first because part has room for four numbers; it relies on Fail throwing.
// Alpha starts at 1, so [1, 0.5, 0] gives an opaque (1, 0.5, 0, 1).
engine::Color ColorOf(const content::Reader& r, const char* key) {
  const content::Json& j = r.At(key);
  if (!j.is_array() || j.size() < 3 || j.size() > 4) r.Fail(key, "needs [r, g, b] or [r, g, b, a]");
  float part[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i)
    part[i] = static_cast<float>(
        content::ReadNumber(j[i], r.Path(key) + "[" + std::to_string(i) + "]", kColorPart));
  return engine::Color(part[0], part[1], part[2], part[3]);
}

EnemyDataSO ReadEntry(const content::Reader& r) {
  EnemyDataSO d;
  // The range is checked before the cast: 0 to 19 pass, and a kind numbered 20 needs kEnemyKinds
  // raised first.
  d.enemyType = static_cast<ENEMY_TYPE>(r.RequiredInteger("enemyType", 0, kEnemyKinds - 1));
  d.isBoss = r.Bool("isBoss", false);
  d.health = r.RequiredInteger("health", 1, static_cast<int64_t>(content::kLargest));
  d.movementSpeed = r.RequiredNumber("movementSpeed", kLength);
  d.fireRate = r.RequiredNumber("fireRate", kRate);
  d.attackRange = r.RequiredNumber("attackRange", kLength);
  d.damage = r.RequiredNumber("damage", content::kNotNegative);
  d.sprite = r.Text("sprite", "");
  d.size = r.Number("size", d.size, kSize);
  // Without the key the colour set in the class stays.
  if (r.Has("flashColor")) d.flashColor = ColorOf(r, "flashColor");
  d.throwsProjectile = r.Bool("throwsProjectile", false);
  d.projectileSprite = r.Text("projectileSprite", "");
  if (d.throwsProjectile && d.projectileSprite.empty())
    r.Fail("projectileSprite", "is needed by a throwing kind");
  d.appearEffect = r.Bool("appearEffect", false);
  if (r.Has("effectColor")) d.effectColor = ColorOf(r, "effectColor");
  return d;
}

}  // namespace

std::vector<EnemyDataSO>& EnemyCatalogue::kinds() {
  static std::vector<EnemyDataSO> k;
  return k;
}

// Replaces the whole list, so pointers that Find gave out earlier must not be used after this.
void EnemyCatalogue::Set(std::vector<EnemyDataSO> list) {
  kinds() = std::move(list);
}

const EnemyDataSO* EnemyCatalogue::Find(ENEMY_TYPE type) {
  for (const EnemyDataSO& d : kinds())
    if (d.enemyType == type) return &d;
  return nullptr;
}

std::vector<EnemyDataSO> LoadEnemyCatalogue(const std::string& path) {
  std::vector<EnemyDataSO> out;
  std::string unreadable;
  const std::optional<nlohmann::json> loaded = engine::content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; no enemies");
    return out;
  }
  const nlohmann::json& root = *loaded;
  if (!root.is_object() || !root.contains("enemies") || !root["enemies"].is_array()) {
    engine::Log::Error(path + ": field enemies is missing or not a list");
    return out;
  }
  const auto& list = root["enemies"];
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      const content::Reader r(list[i], "enemies[" + std::to_string(i) + "]");
      EnemyDataSO d = ReadEntry(r);
      // The first entry of a kind wins: of kinds 3, 5, 3 the last is left out. An entry that
      // failed is not in out, so a later one may still supply its kind.
      for (const EnemyDataSO& o : out)
        if (o.enemyType == d.enemyType) r.Fail("enemyType", "names a kind already listed");
      out.push_back(d);
    } catch (const content::FieldError& e) {
      engine::Log::Error(content::Describe(path, e) + "; the entry is left out");
    }
  }
  return out;
}

std::vector<EnemyDataSO> LoadShippedEnemyCatalogue() {
  return LoadEnemyCatalogue(engine::Application::contentPath() + "/battle/enemies.json");
}
