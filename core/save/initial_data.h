#pragma once
// The authored first records of a new player, read from JSON files in content/initial/.
// A bad file gets one log line naming the file, the field and the problem, and neutral defaults.
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/economy_data.h"
#include "core/save/player_data.h"
#include "core/save/preference_data.h"
#include "core/types/game_types.h"

struct PreferenceDataSO {
  PreferenceData preferenceData;

  static PreferenceDataSO Load(const std::string& path);
  static PreferenceDataSO LoadShipped();  // content/initial/preference_data.json
};

struct EconomyDataSO {
  struct InitialEconomyData {
    ECONOMY_TYPE economyType = ECONOMY_TYPE::COIN;
    int32_t amount = 0;
  };
  struct InitialFragmentData {
    int32_t fragmentInd = 0;  // troop identifier
    int32_t amount = 0;
  };

  std::vector<InitialEconomyData> initialEconomyData;
  std::vector<InitialFragmentData> initialFragmentData;

  // A new record with two new maps filled from the rows in order (a later row wins).
  EconomyData GetInitialEconomyData() const;

  static EconomyDataSO Load(const std::string& path);
  static EconomyDataSO LoadShipped();  // content/initial/economy_data.json
};

struct PlayerDataSO {
  // World, flags and tutorial flag as authored; deck and levels come from InitializeData.
  PlayerData playerData;

  static PlayerDataSO Load(const std::string& path);
  static PlayerDataSO LoadShipped();  // content/initial/player_data.json
};
