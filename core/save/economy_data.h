#pragma once
// Saved in "/economy.dat": currency amounts and troop fragments. A new record has no
// dictionaries at all; the initial asset builds filled ones.
#include <cstdint>
#include <optional>

#include "core/save/saved_dictionary.h"
#include "core/types/game_types.h"

struct EconomyData {
  std::optional<SavedDictionary<ECONOMY_TYPE>> economyData;    // currency -> amount
  std::optional<SavedDictionary<int32_t>> troopFragmentsData;  // troop id -> fragments

  bool operator==(const EconomyData&) const = default;
};
