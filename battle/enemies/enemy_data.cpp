#include "battle/enemies/enemy_data.h"

#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"

namespace {

struct EntryError {
  std::string field, problem;
};

engine::Color ColorOf(const nlohmann::json& j, const std::string& field) {
  if (!j.is_array() || j.size() < 3) throw EntryError{field, "needs [r, g, b] or [r, g, b, a]"};
  float a = j.size() > 3 ? j[3].get<float>() : 1.0f;
  return engine::Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), a);
}

template <class T>
T Required(const nlohmann::json& e, const char* field) {
  if (!e.contains(field)) throw EntryError{field, "is missing"};
  try {
    return e[field].get<T>();
  } catch (const nlohmann::json::exception&) {
    throw EntryError{field, "has the wrong type"};
  }
}

EnemyDataSO ReadEntry(const nlohmann::json& e) {
  EnemyDataSO d;
  int kind = Required<int>(e, "enemyType");
  if (kind < 0 || kind >= 20) throw EntryError{"enemyType", "must be a kind from 0 to 19"};
  d.enemyType = static_cast<ENEMY_TYPE>(kind);
  d.isBoss = e.value("isBoss", false);
  d.health = Required<int>(e, "health");
  d.movementSpeed = Required<float>(e, "movementSpeed");
  d.fireRate = Required<float>(e, "fireRate");
  d.attackRange = Required<float>(e, "attackRange");
  d.damage = Required<float>(e, "damage");
  if (d.health <= 0) throw EntryError{"health", "must be above 0"};
  if (d.movementSpeed < 0) throw EntryError{"movementSpeed", "must not be negative"};
  if (d.fireRate <= 0) throw EntryError{"fireRate", "must be above 0"};
  if (d.attackRange < 0) throw EntryError{"attackRange", "must not be negative"};
  if (d.damage < 0) throw EntryError{"damage", "must not be negative"};
  d.sprite = e.value("sprite", std::string());
  d.size = e.value("size", d.size);
  if (d.size <= 0) throw EntryError{"size", "must be above 0"};
  if (e.contains("flashColor")) d.flashColor = ColorOf(e["flashColor"], "flashColor");
  d.throwsProjectile = e.value("throwsProjectile", false);
  d.projectileSprite = e.value("projectileSprite", std::string());
  if (d.throwsProjectile && d.projectileSprite.empty())
    throw EntryError{"projectileSprite", "is needed by a throwing kind"};
  d.appearEffect = e.value("appearEffect", false);
  if (e.contains("effectColor")) d.effectColor = ColorOf(e["effectColor"], "effectColor");
  return d;
}

}  // namespace

std::vector<EnemyDataSO>& EnemyCatalogue::kinds() {
  static std::vector<EnemyDataSO> k;
  return k;
}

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
      EnemyDataSO d = ReadEntry(list[i]);
      bool duplicate = false;
      for (const EnemyDataSO& o : out) duplicate |= o.enemyType == d.enemyType;
      if (duplicate) throw EntryError{"enemyType", "names a kind already listed"};
      out.push_back(d);
    } catch (const EntryError& e) {
      engine::Log::Error(path + ": enemies[" + std::to_string(i) + "]." + e.field + " " +
                         e.problem + "; the entry is left out");
    } catch (const nlohmann::json::exception& e) {
      engine::Log::Error(path + ": enemies[" + std::to_string(i) + "] " + e.what() +
                         "; the entry is left out");
    }
  }
  return out;
}

std::vector<EnemyDataSO> LoadShippedEnemyCatalogue() {
  return LoadEnemyCatalogue(engine::Application::contentPath() + "/battle/enemies.json");
}
