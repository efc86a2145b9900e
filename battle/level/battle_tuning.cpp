#include "battle/level/battle_tuning.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"

std::string ValidateBattleTuning(const BattleTuning& t, int boxSize, int cartCapacity) {
  if (t.cartBaseMoveSpeed <= 0) return "cartBaseMoveSpeed: must be positive";
  if (t.cartExtraSpeedPerPusher < 0) return "cartExtraSpeedPerPusher: must not be negative";
  if (t.troopUnitCapacity < boxSize)
    return "troopUnitCapacity: " + std::to_string(t.troopUnitCapacity) + " is below the box size " +
           std::to_string(boxSize) + ", so no unit would ask for a box";
  if (t.hubCapacityMinimum < static_cast<float>(cartCapacity))
    return "hubCapacityMinimum: below the cart capacity " + std::to_string(cartCapacity);
  return {};
}

bool CheckHubHoldsACart(float savedHubCapacity, int cartCapacity) {
  if (std::trunc(savedHubCapacity) >= static_cast<float>(cartCapacity)) return true;
  engine::Log::Error("Hub capacity " + std::to_string(static_cast<int>(savedHubCapacity)) +
                     " is below the cart capacity " + std::to_string(cartCapacity) +
                     ": carts would wait at the hub");
  return false;
}

BattleTuning LoadBattleTuning(const std::string& path) {
  BattleTuning t;
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error(path + ": cannot be read; using the built-in tuning");
    return t;
  }
  std::string field = "(root)";
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    BattleTuning r;
    field = "cartBaseMoveSpeed";
    r.cartBaseMoveSpeed = j.value(field, r.cartBaseMoveSpeed);
    field = "cartExtraSpeedPerPusher";
    r.cartExtraSpeedPerPusher = j.value(field, r.cartExtraSpeedPerPusher);
    field = "troopUnitCapacity";
    r.troopUnitCapacity = j.value(field, r.troopUnitCapacity);
    field = "shopAutoCloseSeconds";
    r.shopAutoCloseSeconds = j.value(field, r.shopAutoCloseSeconds);
    field = "watchUnitKinds";
    if (j.contains(field)) {
      r.watchUnitKinds.clear();
      for (const auto& k : j[field]) {
        int v = k.get<int>();
        if (v < 0 || v > 11) throw std::runtime_error("kind " + std::to_string(v) + " is unknown");
        r.watchUnitKinds.push_back(static_cast<UNIT_TYPE>(v));
      }
    }
    if (std::string p = ValidateBattleTuning(r, 6, 4); !p.empty()) {
      engine::Log::Error(path + ": " + p + "; using the built-in tuning");
      return t;
    }
    return r;
  } catch (const std::exception& e) {
    engine::Log::Error(path + ": " + field + ": " + e.what() + "; using the built-in tuning");
  }
  return t;
}

BattleTuning LoadShippedBattleTuning() {
  return LoadBattleTuning(engine::Application::contentPath() + "/battle/tuning.json");
}
