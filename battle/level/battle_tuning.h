#pragma once
// The battle's authored tuning values (content/battle/tuning.json) with the load-time checks
// that keep the supply chain from locking up.
#include <optional>
#include <string>
#include <vector>

#include "core/types/game_types.h"

struct BattleTuning {
  float cartBaseMoveSpeed = 0.5f;
  float cartExtraSpeedPerPusher = 0.2f;
  int troopUnitCapacity = 15;
  float hubCapacityMinimum = 4;  // a cart's base capacity: the hub must hold at least that
  // In runs that nobody plays (see InGameShop::SetClosesByItselfForNoInputRuns) the shop closes
  // by itself after this many real seconds, placing `watchUnitKinds` on empty bought outposts
  // (-1: never).
  float shopAutoCloseSeconds = 1.5f;
  // Likewise the skill choice takes its first card by itself (-1: never), so a battle left
  // alone still plays on past a level-up.
  float skillAutoChooseSeconds = -1;
  std::vector<UNIT_TYPE> watchUnitKinds{UNIT_TYPE::MILITARY, UNIT_TYPE::ARCHER, UNIT_TYPE::NINJA};
};

// Checks against the box size (6) and the cart's base capacity; empty when sound.
std::string ValidateBattleTuning(const BattleTuning& tuning, int boxSize, int cartCapacity);
// A bad file gives one error line naming file, field and problem, and the defaults.
BattleTuning LoadBattleTuning(const std::string& path);
BattleTuning LoadShippedBattleTuning();
// Logs an error when the saved hub capacity is below the cart capacity (carts would wait at
// the hub for good); returns whether it is sound.
bool CheckHubHoldsACart(float savedHubCapacity, int cartCapacity);
