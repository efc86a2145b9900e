/*
 * Reads the battle's tuning from JSON. A field left out keeps its own default, but one bad value
 * discards the whole file in favour of the built-in tuning. The loader checks each field's range
 * first and then runs ValidateBattleTuning over the result for the limits that depend on box and
 * cart sizes. CheckHubHoldsACart is a separate test for a saved capacity, which does not come from
 * this file.
 */
#include "battle/level/battle_tuning.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace {
// World units per second; a cart faster than this crosses the whole level in a frame.
constexpr engine::content::Range kSpeedRange{0, 100, /*aboveLow=*/true};
constexpr double kLongestWait = 3600;
}  // namespace

std::string ValidateBattleTuning(const BattleTuning& t, int boxSize, int cartCapacity) {
  // Written so that a NaN fails too.
  if (!(t.cartBaseMoveSpeed > 0 && t.cartBaseMoveSpeed <= kSpeedRange.high))
    return "cartBaseMoveSpeed: must be above 0 and at most 100";
  // Zero is allowed here, unlike for the base speed: pushers may add nothing, but a cart must
  // move.
  if (!(t.cartExtraSpeedPerPusher >= 0 && t.cartExtraSpeedPerPusher <= kSpeedRange.high))
    return "cartExtraSpeedPerPusher: must be from 0 to 100";
  // Equal is enough: with boxes of 6, a capacity of 6 passes and 5 is refused.
  if (t.troopUnitCapacity < boxSize)
    return "troopUnitCapacity: " + std::to_string(t.troopUnitCapacity) + " is below the box size " +
           std::to_string(boxSize) + ", so no unit would ask for a box";
  if (t.hubCapacityMinimum < static_cast<float>(cartCapacity))
    return "hubCapacityMinimum: below the cart capacity " + std::to_string(cartCapacity);
  return {};
}

bool CheckHubHoldsACart(float savedHubCapacity, int cartCapacity) {
  // The fraction is cut off before comparing: 3.9 counts as 3 and fails against a cart of 4, while
  // 4.0 passes.
  if (std::trunc(savedHubCapacity) >= static_cast<float>(cartCapacity)) return true;
  engine::Log::Error("Hub capacity " + std::to_string(static_cast<int>(savedHubCapacity)) +
                     " is below the cart capacity " + std::to_string(cartCapacity) +
                     ": carts would wait at the hub");
  return false;
}

BattleTuning LoadBattleTuning(const std::string& path) {
  namespace content = engine::content;
  BattleTuning t;
  std::string unreadable;
  const std::optional<nlohmann::json> loaded = content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; using the built-in tuning");
    return t;
  }
  const nlohmann::json& j = *loaded;
  try {
    const content::Reader r(j, "");
    // Values are read into v, so a failure halfway still returns the untouched defaults in t.
    BattleTuning v;
    v.cartBaseMoveSpeed = r.Number("cartBaseMoveSpeed", v.cartBaseMoveSpeed, kSpeedRange);
    v.cartExtraSpeedPerPusher =
        r.Number("cartExtraSpeedPerPusher", v.cartExtraSpeedPerPusher, {0, kSpeedRange.high});
    v.troopUnitCapacity = r.Integer("troopUnitCapacity", v.troopUnitCapacity, 1, 100000);
    // -1 means "never"; any other negative time is a mistake.
    auto waitOrNever = [&r](const char* field, float fallback) {
      // This range also lets through values between -1 and 0: -0.5 passes here and is refused by
      // the next check.
      float seconds = r.Number(field, fallback, {-1, kLongestWait});
      if (seconds < 0 && seconds != -1)
        r.Fail(field, "must be -1 (never) or from 0 to " + content::NumberText(kLongestWait));
      return seconds;
    };
    v.shopAutoCloseSeconds = waitOrNever("shopAutoCloseSeconds", v.shopAutoCloseSeconds);
    v.skillAutoChooseSeconds = waitOrNever("skillAutoChooseSeconds", v.skillAutoChooseSeconds);
    if (r.Has("watchUnitKinds")) {
      // A given list replaces the three default kinds; without the clear it would be added behind
      // them.
      v.watchUnitKinds.clear();
      for (int k :
           r.RequiredIntegers("watchUnitKinds", 0, static_cast<int>(UNIT_TYPE::SPEAR_THROWER)))
        v.watchUnitKinds.push_back(static_cast<UNIT_TYPE>(k));
    }
    if (std::string p = ValidateBattleTuning(v, 6, 4); !p.empty()) {
      engine::Log::Error(path + ": " + p + "; using the built-in tuning");
      return t;
    }
    return v;
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; using the built-in tuning");
  }
  return t;
}

BattleTuning LoadShippedBattleTuning() {
  return LoadBattleTuning(engine::Application::contentPath() + "/battle/tuning.json");
}
