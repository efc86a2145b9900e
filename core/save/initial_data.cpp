/*
 * Turns the authored JSON files into starting records, all or nothing. Each Load opens its
 * document, checks that every object holds exactly the expected keys and then reads the fields;
 * the first problem is logged and a default-constructed asset is returned instead of a half-filled
 * one. AssetReader carries the path and does the checking and logging, and Keys has to succeed on
 * an object before Bool or Int reads from it. GetInitialEconomyData then turns loaded rows into
 * the record that is saved.
 */
#include "core/save/initial_data.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace {

using nlohmann::json;

// Reads one JSON document; on any problem logs "<file>: field '<field>': <problem>".
class AssetReader {
 public:
  explicit AssetReader(std::string path) : path_(std::move(path)) {}

  std::optional<json> Open() {
    std::string problem;
    // On failure the path and the two characters after it are cut from the problem text. The min
    // keeps a text shorter than that from making substr throw; it leaves an empty problem instead.
    std::optional<json> doc = engine::content::ReadJsonFile(path_, problem);
    // The problem starts with the path, which Fail adds itself.
    if (!doc) return Fail("", problem.substr(std::min(problem.size(), path_.size() + 2)));
    if (!doc->is_object()) return Fail("", "expected an object");
    return doc;
  }

  // Only the listed keys may appear; each must be present.
  bool Keys(const json& object, const std::string& where, std::set<std::string> allowed) {
    if (!object.is_object()) return Fail(where, "expected an object"), false;
    // Unknown keys are looked for before missing ones, so a misspelt "amout" is reported by its
    // own name rather than as a missing "amount".
    for (const auto& [key, value] : object.items()) {
      if (allowed.count(key) == 0) return Fail(Join(where, key), "unknown field"), false;
    }
    for (const std::string& key : allowed) {
      if (!object.contains(key)) return Fail(Join(where, key), "missing"), false;
    }
    return true;
  }

  // The checks are the content reader's; the messages keep this reader's form.
  bool Bool(const json& object, const std::string& where, const char* key, bool& out) {
    // Needs a key that Keys has already found: at() throws the JSON library's own exception for an
    // absent one, and the handler below takes FieldError alone.
    try {
      out = engine::content::ReadBool(object.at(key), Join(where, key));
      return true;
    } catch (const engine::content::FieldError& e) {
      return Fail(e.field, e.problem), false;
    }
  }

  // The limits are 64-bit but must lie within int32, because the checked value is narrowed to that
  // type. On failure `out` keeps its old value.
  bool Int(const json& object, const std::string& where, const char* key, int32_t& out,
           int64_t min = engine::content::kInt32Min, int64_t max = engine::content::kInt32Max) {
    try {
      out = static_cast<int32_t>(
          engine::content::ReadInteger(object.at(key), Join(where, key), min, max));
      return true;
    } catch (const engine::content::FieldError& e) {
      return Fail(e.field, e.problem), false;
    }
  }

  // Builds the field name for the log: "initialFragmentData[2]" and "amount" give
  // "initialFragmentData[2].amount". An empty `where` means the top level, so the key stands
  // alone.
  static std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
  }

  // Returns nullopt so that Open can return the call directly; the bool methods drop it with a
  // comma and yield false. An empty field stands for the file as a whole.
  std::nullopt_t Fail(const std::string& field, const std::string& problem) {
    engine::Log::Error(path_ + ": field '" + (field.empty() ? "(file)" : field) + "': " + problem +
                       "; using neutral defaults");
    return std::nullopt;
  }

 private:
  std::string path_;
};

std::string ShippedPath(const char* name) {
  return engine::Application::contentPath() + "/initial/" + name;
}

// The match is exact, including case. An unknown name gives nullopt and no log line, since the row
// it came from is known to the caller.
std::optional<ECONOMY_TYPE> EconomyTypeNamed(const std::string& name) {
  if (name == "COIN") return ECONOMY_TYPE::COIN;
  if (name == "GEM") return ECONOMY_TYPE::GEM;
  if (name == "SKILL_TOKEN") return ECONOMY_TYPE::SKILL_TOKEN;
  return std::nullopt;
}

}  // namespace

PreferenceDataSO PreferenceDataSO::Load(const std::string& path) {
  AssetReader r(path);
  auto doc = r.Open();
  if (!doc || !r.Keys(*doc, "", {"preferenceData"})) return {};
  const json& p = doc->at("preferenceData");
  PreferenceDataSO so;
  // The chain stops at the first failure, which keeps the log to one line and ensures the keys are
  // checked before they are read.
  if (!r.Keys(p, "preferenceData", {"isBgmOn", "isSfxOn", "isVibrationOn"}) ||
      !r.Bool(p, "preferenceData", "isBgmOn", so.preferenceData.isBgmOn) ||
      !r.Bool(p, "preferenceData", "isSfxOn", so.preferenceData.isSfxOn) ||
      !r.Bool(p, "preferenceData", "isVibrationOn", so.preferenceData.isVibrationOn)) {
    return {};
  }
  return so;
}

PreferenceDataSO PreferenceDataSO::LoadShipped() {
  return Load(ShippedPath("preference_data.json"));
}

EconomyData EconomyDataSO::GetInitialEconomyData() const {
  EconomyData data;
  // Both maps are created even when there are no rows, so the result holds empty dictionaries
  // rather than absent ones.
  data.economyData.emplace();
  data.troopFragmentsData.emplace();
  for (const InitialEconomyData& row : initialEconomyData) {
    data.economyData->Set(row.economyType, row.amount);
  }
  for (const InitialFragmentData& row : initialFragmentData) {
    data.troopFragmentsData->Set(row.fragmentInd, row.amount);
  }
  return data;
}

EconomyDataSO EconomyDataSO::Load(const std::string& path) {
  AssetReader r(path);
  auto doc = r.Open();
  if (!doc || !r.Keys(*doc, "", {"initialEconomyData", "initialFragmentData"})) return {};
  EconomyDataSO so;
  const json& rows = doc->at("initialEconomyData");
  if (!rows.is_array()) return r.Fail("initialEconomyData", "expected an array"), EconomyDataSO{};
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string where = "initialEconomyData[" + std::to_string(i) + "]";
    InitialEconomyData row;
    if (!r.Keys(rows[i], where, {"economyType", "amount"})) return {};
    const json& type = rows[i].at("economyType");
    // The type is tested first because get<std::string> throws on a JSON value that is not a
    // string. A number here ends in the same message as an unknown name.
    auto parsed = type.is_string() ? EconomyTypeNamed(type.get<std::string>()) : std::nullopt;
    if (!parsed) {
      r.Fail(where + ".economyType", "expected COIN, GEM or SKILL_TOKEN");
      return {};
    }
    row.economyType = *parsed;
    // A new player starts with nothing owed: no negative balance.
    if (!r.Int(rows[i], where, "amount", row.amount, 0)) return {};
    so.initialEconomyData.push_back(row);
  }
  // The currency rows are already collected by now, but a fault in the fragments still discards
  // them along with everything else.
  const json& fragments = doc->at("initialFragmentData");
  if (!fragments.is_array()) {
    return r.Fail("initialFragmentData", "expected an array"), EconomyDataSO{};
  }
  for (size_t i = 0; i < fragments.size(); ++i) {
    std::string where = "initialFragmentData[" + std::to_string(i) + "]";
    InitialFragmentData row;
    if (!r.Keys(fragments[i], where, {"fragmentInd", "amount"}) ||
        !r.Int(fragments[i], where, "fragmentInd", row.fragmentInd, 0) ||
        !r.Int(fragments[i], where, "amount", row.amount, 0)) {
      return {};
    }
    so.initialFragmentData.push_back(row);
  }
  return so;
}

EconomyDataSO EconomyDataSO::LoadShipped() {
  return Load(ShippedPath("economy_data.json"));
}

PlayerDataSO PlayerDataSO::Load(const std::string& path) {
  AssetReader r(path);
  auto doc = r.Open();
  if (!doc || !r.Keys(*doc, "", {"playerData"})) return {};
  const json& p = doc->at("playerData");
  PlayerDataSO so;
  // The world is held to 0 to kMaxWorldId, whereas the flags may take any int32: with bit 31 set
  // the number is negative and still valid.
  if (!r.Keys(p, "playerData",
              {"currentWorldId", "showedTutorialFlags", "isGameplayTutorialFinished"}) ||
      !r.Int(p, "playerData", "currentWorldId", so.playerData.currentWorldId, 0,
             PlayerData::kMaxWorldId) ||
      !r.Int(p, "playerData", "showedTutorialFlags", so.playerData.showedTutorialFlags) ||
      !r.Bool(p, "playerData", "isGameplayTutorialFinished",
              so.playerData.isGameplayTutorialFinished)) {
    return {};
  }
  return so;
}

PlayerDataSO PlayerDataSO::LoadShipped() {
  return Load(ShippedPath("player_data.json"));
}
