/*
 * Works out what the end of a level pays. LoadRewardData fills a RewardDataObject from JSON,
 * GetWorldReward picks or computes one world's full reward, and LevelEndPayout scales that reward
 * by how far the level got. A field error in the file is caught and logged here, and the caller
 * gets an empty object whose rewards are all zero.
 */
#include "battle/ui/reward_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace {
// Multiplied in 64 bits, so a large per-world amount in a far world cannot overflow.
int CappedProduct(int perWorld, int worldInd, int cap) {
  // Worlds count from 0, so world 0 gets one share. With 300 per world, world 9 gives 3000 and
  // world 19 gives 6000, which a cap of 5000 cuts down.
  const int64_t v = static_cast<int64_t>(perWorld) * (static_cast<int64_t>(worldInd) + 1);
  return static_cast<int>(std::clamp<int64_t>(v, 0, cap));
}
}  // namespace

WorldRewards RewardDataObject::GetWorldReward(int worldInd) const {
  if (worldInd < 0) {
    engine::Log::Error("RewardDataObject: no reward for world " + std::to_string(worldInd));
    return {};
  }
  // Table entries are returned as written; the two caps limit only the computed rewards below.
  if (static_cast<size_t>(worldInd) < worldRewards.size())
    return worldRewards[static_cast<size_t>(worldInd)];
  return {CappedProduct(coinPerWorld, worldInd, _maxCoin),
          CappedProduct(skillTokenPerWorld, worldInd, _maxSkillToken)};
}

WorldRewards LevelEndPayout(const WorldRewards& reward, float levelProgress, float lossShare) {
  // Kept in float on purpose: 0.8f * 0.1f is 0.08000001f, so 100 coins pay 9.
  float m = levelProgress >= 1.0f ? 1.0f : lossShare * levelProgress;
  if (!(m >= 0)) m = 0;  // a NaN or negative progress pays nothing
  // With progress 0.5 and a share of 0.8, m is 0.4: 101 coins give 40.4 and pay 41, while 2 tokens
  // give 0.8 and pay none.
  const float coins = std::ceil(m * static_cast<float>(reward.numberOfCoins));
  const float tokens = std::floor(m * static_cast<float>(reward.numberOfSkillToken));
  return {static_cast<int>(coins), static_cast<int>(tokens)};
}

RewardDataObject LoadRewardData(const std::string& path) {
  namespace content = engine::content;
  std::string unreadable;
  const std::optional<nlohmann::json> loaded = content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; the level end pays nothing");
    return {};
  }
  const nlohmann::json& j = *loaded;
  try {
    const content::Reader r(j, "");
    r.OnlyFields({"coinPerWorld", "skillTokenPerWorld", "worldRewards"});
    // Returned only once every row has been read, so an error in a later row drops the earlier
    // ones too.
    RewardDataObject data;
    data.coinPerWorld = r.RequiredInteger("coinPerWorld", 0, 1000000);
    data.skillTokenPerWorld = r.RequiredInteger("skillTokenPerWorld", 0, 1000);
    const content::Json& list = r.RequiredList("worldRewards");
    for (size_t i = 0; i < list.size(); ++i) {
      const content::Reader e(list[i], r.Path("worldRewards") + "[" + std::to_string(i) + "]");
      e.OnlyFields({"numberOfCoins", "numberOfSkillToken"});
      data.worldRewards.push_back({e.RequiredInteger("numberOfCoins", 0, 1000000),
                                   e.RequiredInteger("numberOfSkillToken", 0, 1000)});
    }
    return data;
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; the level end pays nothing");
  }
  return {};
}

RewardDataObject LoadShippedRewardData() {
  return LoadRewardData(engine::Application::contentPath() + "/battle/rewards.json");
}
