#pragma once
// The fight's templates: troops with their projectiles, hit effects and muzzle flashes; the
// enemy kinds with their appear effects and thrown projectiles; and the level's fence with its
// lines, bars and text, and the boss health bar.
#include <string>
#include <vector>

#include "battle/enemies/enemy_data.h"
#include "battle/level/level_layout.h"
#include "core/types/game_types.h"
#include "engine/scene/prefab.h"

class GameManager;
class LevelController;

namespace FightTemplates {

inline constexpr int kEnemyOrder = 30;
inline constexpr int kProjectileOrder = 40;
inline constexpr int kFenceOrder = 2;

engine::Prefab TroopTemplate(UNIT_TYPE kind, bool elite, const std::string& sprite, int order);
engine::Prefab EnemyTemplate(const EnemyDataSO& data);
// Gives every kind of the catalogue its template in the game state holder.
void FillEnemyTemplates(GameManager& gm, const std::vector<EnemyDataSO>& kinds);
// The fence of a layout under the level root: the outline (a rectangle from the layout's two
// corners), its four side lines, the two bars and the health text below it.
void BuildFence(engine::GameObject& levelRoot, const LevelLayout& layout);
// The boss bar on the level's interface canvas.
void BuildBossBar(engine::Transform* canvasRoot, LevelController& level);

}  // namespace FightTemplates
