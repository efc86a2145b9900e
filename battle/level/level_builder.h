#pragma once
// Builds the battle's templates from authored data: the level (tracks, hub, outposts, fleet,
// the level's interface) from a layout, and the cart, pusher, box, outpost, troop-unit and
// troop templates from the tuning.
#include "battle/level/battle_tuning.h"
#include "battle/level/level_layout.h"
#include "core/types/game_types.h"
#include "engine/scene/prefab.h"

class GameManager;

namespace LevelBuilder {

// Sorting orders of the battle's layers.
inline constexpr int kTrackOrder = 0;
inline constexpr int kHubOrder = 5;
inline constexpr int kOutpostOrder = 10;
inline constexpr int kTroopOrder = 15;
inline constexpr int kCartOrder = 20;

engine::Prefab CartTemplate(const BattleTuning& tuning);
engine::Prefab OutpostTemplate(const BattleTuning& tuning, bool purchased);
engine::Prefab TroopUnitTemplate(const BattleTuning& tuning);
engine::Prefab TroopTemplate(UNIT_TYPE kind, bool elite);
engine::Prefab LevelTemplate(const LevelLayout& layout, const BattleTuning& tuning);
// Gives every troop kind of the catalogue its regular and elite templates.
void FillTroopTemplates(GameManager& gm);

}  // namespace LevelBuilder
