#pragma once
// Saved in "/playerData.dat": progress, tutorial flags, the five-slot deck and troop levels.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/save/saved_dictionary.h"

struct PlayerData {
  static constexpr int kDeckSize = 5;
  static constexpr int32_t kEmptySlot = -1;
  // Each won level moves the world on by one; no player gets anywhere near this many wins, so
  // a saved world beyond it is damage (and world + 1 must not overflow).
  static constexpr int32_t kMaxWorldId = 1000000;

  int32_t currentWorldId = 0;
  int32_t showedTutorialFlags = 0;  // bit (index & 31) per recorded main-menu tutorial
  bool isGameplayTutorialFinished = false;
  std::optional<std::vector<int32_t>> troopDeckSlots;      // troop id per slot, -1 empty
  std::optional<SavedDictionary<int32_t>> troopLevelData;  // troop id -> level (missing = 1)

  // A new deck 1, -1, -1, -1, -1 and level 1 for every catalogue troop, in catalogue order.
  // The world and both tutorial fields keep their values.
  void InitializeData(std::span<const int32_t> catalogueTroopIds);

  bool operator==(const PlayerData&) const = default;
};
