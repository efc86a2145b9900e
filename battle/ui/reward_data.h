#pragma once
// The level end's reward table: one entry per world, and a reward computed from the per-world
// amounts beyond the table; and the payout of a won or lost level.
#include <string>
#include <vector>

enum class REWARD_TYPE : int { NONE = -1, COIN = 0, XP = 1, WEAPON_FRAGMENT = 2, SKILL_TOKEN = 3 };

struct WorldRewards {
  int numberOfCoins = 0;
  int numberOfSkillToken = 0;
};

struct LevelEndMathRewardData {
  REWARD_TYPE rewardType = REWARD_TYPE::NONE;
  int amount = 0;
};

struct RewardDataObject {
  static constexpr int _maxCoin = 5000;
  static constexpr int _maxSkillToken = 2;
  int coinPerWorld = 0;
  int skillTokenPerWorld = 0;
  std::vector<WorldRewards> worldRewards;

  // The entry of a world; beyond the table the per-world amounts times (world + 1), capped.
  // A negative world (never a real one) gets nothing.
  WorldRewards GetWorldReward(int worldInd) const;
};

// What a level end pays: all of the world's reward on a win (progress 1 or more), else
// `lossShare` times the progress; coins rounded up, skill tokens down, in single precision.
WorldRewards LevelEndPayout(const WorldRewards& reward, float levelProgress,
                            float lossShare = 0.8f);

// Reads the table; a missing or broken file logs one line and gives an empty table (every
// world then gets the per-world amounts of the fallback).
RewardDataObject LoadRewardData(const std::string& path);
RewardDataObject LoadShippedRewardData();
