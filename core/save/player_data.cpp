/*
 * Gives a player record its starting deck and troop levels, replacing whatever either member held
 * before.
 */
#include "core/save/player_data.h"

void PlayerData::InitializeData(std::span<const int32_t> catalogueTroopIds) {
  troopDeckSlots = std::vector<int32_t>{1, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot};
  SavedDictionary<int32_t> levels;
  for (int32_t id : catalogueTroopIds) levels.Set(id, 1);
  troopLevelData = std::move(levels);
}
