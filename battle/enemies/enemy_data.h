#pragma once
// The authored definition of one enemy kind (content/battle/enemies.json): its fighting values
// and how it looks. The catalogue keeps one entry per kind for the whole battle.
#include <optional>
#include <string>
#include <vector>

#include "core/types/game_types.h"
#include "engine/math/color.h"

class EnemyDataSO {
 public:
  ENEMY_TYPE enemyType = ENEMY_TYPE::AlienBug;
  bool isBoss = false;
  int health = 10;
  float movementSpeed = 0.3f;
  float fireRate = 1;
  float attackRange = 0.2f;
  float damage = 5;
  // Presentation.
  std::string sprite;          // sprite-table name of the body
  float size = 0.35f;          // body size in world units
  engine::Color flashColor = engine::Color(1, 1, 1, 0.8f);
  bool throwsProjectile = false;
  std::string projectileSprite;  // the thrown thing, for throwing kinds
  bool appearEffect = false;     // a burst of particles where it appears
  engine::Color effectColor = engine::Color::white();

  ENEMY_TYPE EnemyType() const { return enemyType; }
  bool IsBoss() const { return isBoss; }
  int Health() const { return health; }
  float MovementSpeed() const { return movementSpeed; }
  float FireRate() const { return fireRate; }
  float AttackRange() const { return attackRange; }
  float Damage() const { return damage; }
};

// The kinds by value; a kind the file left out is missing (Find gives null).
class EnemyCatalogue {
 public:
  static void Set(std::vector<EnemyDataSO> kinds);
  static const EnemyDataSO* Find(ENEMY_TYPE type);
  static const std::vector<EnemyDataSO>& All() { return kinds(); }
  static bool IsBoss(ENEMY_TYPE type) {
    const EnemyDataSO* d = Find(type);
    return d && d->isBoss;
  }

 private:
  static std::vector<EnemyDataSO>& kinds();
};

// Reads the kinds; a broken entry gets one error naming file, entry and field and is left out.
std::vector<EnemyDataSO> LoadEnemyCatalogue(const std::string& path);
std::vector<EnemyDataSO> LoadShippedEnemyCatalogue();
