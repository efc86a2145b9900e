/*
 * Loads the shop's draw weights, wave limits and camera zoom from JSON, all or nothing. Values are
 * read into a second ShopTuning that is returned only if each field passes; an unreadable file, a
 * wrong root or a bad field is logged and the built-in values are returned, so the shop always
 * gets a complete set.
 */
#include "battle/shop/shop_tuning.h"

#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace {
namespace content = engine::content;
// Weights are compared with 1 (a forced kind); anything far above is a typo.
constexpr content::Range kWeight{0, 100};
constexpr content::Range kWave{0, 1000};
}  // namespace

ShopTuning LoadShopTuning(const std::string& path) {
  ShopTuning t;
  std::string unreadable;
  const std::optional<nlohmann::json> loaded = content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; using the built-in shop tuning");
    return t;
  }
  const nlohmann::json& j = *loaded;
  // Valid JSON can still be an array or a plain number, which has no named fields to read.
  if (!j.is_object()) {
    engine::Log::Error(path + ": not a JSON object; using the built-in shop tuning");
    return t;
  }
  try {
    const content::Reader r(j, "");
    // A new setting needs its name here as well as a read below.
    r.OnlyFields({"regularPriority_AddUnit", "targetCartCount_AddCart", "regularPriority_AddCart",
                  "priorityOnReachingTarget_AddCart", "firstItemCanBePickedInWaveInd_AddCartPusher",
                  "regularPriority_AddCartPusher", "firstItemCanBePickedInWaveInd_RemoveUnit",
                  "regularPriority_RemoveUnit", "firstItemCanBePickedInWaveInd_SwapUnit",
                  "regularPriority_SwapUnit", "regularPriority_AddOutpost", "zoomInCamSizeFactor",
                  "zoomInOffset"});
    // Kept apart from t: if the last field is bad, the good ones read before it are dropped too,
    // never mixed with built-in values.
    ShopTuning v;
    // The built-in value is passed as the default for a field the file leaves out.
    v.regularPriority_AddUnit =
        r.Number("regularPriority_AddUnit", v.regularPriority_AddUnit, kWeight);
    v.targetCartCount_AddCart =
        r.Integer("targetCartCount_AddCart", v.targetCartCount_AddCart, 0, 100);
    v.regularPriority_AddCart =
        r.Number("regularPriority_AddCart", v.regularPriority_AddCart, kWeight);
    v.priorityOnReachingTarget_AddCart =
        r.Number("priorityOnReachingTarget_AddCart", v.priorityOnReachingTarget_AddCart, kWeight);
    v.firstItemCanBePickedInWaveInd_AddCartPusher =
        r.Number("firstItemCanBePickedInWaveInd_AddCartPusher",
                 v.firstItemCanBePickedInWaveInd_AddCartPusher, kWave);
    v.regularPriority_AddCartPusher =
        r.Number("regularPriority_AddCartPusher", v.regularPriority_AddCartPusher, kWeight);
    v.firstItemCanBePickedInWaveInd_RemoveUnit =
        r.Number("firstItemCanBePickedInWaveInd_RemoveUnit",
                 v.firstItemCanBePickedInWaveInd_RemoveUnit, kWave);
    v.regularPriority_RemoveUnit =
        r.Number("regularPriority_RemoveUnit", v.regularPriority_RemoveUnit, kWeight);
    v.firstItemCanBePickedInWaveInd_SwapUnit = r.Number(
        "firstItemCanBePickedInWaveInd_SwapUnit", v.firstItemCanBePickedInWaveInd_SwapUnit, kWave);
    v.regularPriority_SwapUnit =
        r.Number("regularPriority_SwapUnit", v.regularPriority_SwapUnit, kWeight);
    v.regularPriority_AddOutpost =
        r.Number("regularPriority_AddOutpost", v.regularPriority_AddOutpost, kWeight);
    // The lower bound keeps out zero and negative camera factors.
    v.zoomInCamSizeFactor = r.Number("zoomInCamSizeFactor", v.zoomInCamSizeFactor, {0.25, 4});
    // The offset is optional, but RequiredNumbers takes no default, so its presence is tested
    // first.
    if (r.Has("zoomInOffset")) {
      std::vector<float> o = r.RequiredNumbers("zoomInOffset", {-2, 2});
      // Checked before indexing: both [0.1] and [0.1, 0.2, 0.3] are refused.
      if (o.size() != 2) r.Fail("zoomInOffset", "must hold two numbers (x, y)");
      v.zoomInOffset = {o[0], o[1]};
    }
    return v;
  } catch (const content::FieldError& e) {
    // Only field errors are caught here; other exceptions reach the caller.
    engine::Log::Error(content::Describe(path, e) + "; using the built-in shop tuning");
  }
  return t;
}

ShopTuning LoadShippedShopTuning() {
  return LoadShopTuning(engine::Application::contentPath() + "/battle/shop.json");
}
