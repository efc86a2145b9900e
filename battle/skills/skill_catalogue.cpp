/*
 * Turns the skill file into the catalogue and drops faulty parts at the smallest level it can: one
 * skill, one kind, or the whole file. LoadSkillCatalogue finds the kind by name and passes each of
 * its entries to ParseSkill, which matches the keys against two tables of member pointers.
 * ParseSkill reports a fault as text and the loader logs it with the place in the file.
 * ShippedSkillCatalogue keeps the result of one load for the rest of the run.
 */
#include "battle/skills/skill_catalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace {

using nlohmann::json;

// A name's place is taken as the numeric value of its SkillType, in both directions: "ARCHER" is
// 3, "Hub" is 12. A name inserted in the middle would shift the kinds after it, so the order must
// follow the enum.
constexpr const char* kTypeNames[] = {"MILITARY",  "NINJA",        "FIRE_WIZARD", "ARCHER",
                                      "SPACE_BOY", "NINJA_TURTLE", "WOOD_BOY",    "VARGOTH",
                                      "DEVIL_BOY", "ICE_WIZARD",   "SCIENTIST",   "SPEAR_THROWER",
                                      "Hub",       "Cart",         "Utility"};

// The modifiers a skill may name, with where each goes.
struct FloatField {
  const char* name;
  // A pointer to member lets one loop write whichever field the key names.
  float SkillData::*member;
};
struct IntField {
  const char* name;
  int32_t SkillData::*member;
};
// A new float modifier needs a row here to be accepted in the file; without it ParseSkill rejects
// the key as unknown.
constexpr FloatField kFloatFields[] = {
    {"FireRateChange", &SkillData::FireRateChange},
    {"DamageChange", &SkillData::DamageChange},
    {"DamageAreaRadiusChange", &SkillData::DamageAreaRadiusChange},
    {"DamageDurationChange", &SkillData::DamageDurationChange},
    {"KnockbackChange", &SkillData::KnockbackChange},
    {"SplitChanceChange", &SkillData::SplitChanceChange},
    {"RicochetChanceChange", &SkillData::RicochetChanceChange},
    {"HubProductionRateChange", &SkillData::HubProductionRateChange},
    {"BaseHeal", &SkillData::BaseHeal},
};
// Whole-number modifiers, read with the bounds 0 and 1000. CanUseMax is in neither table because
// it has bounds of its own.
constexpr IntField kIntFields[] = {
    {"PenetrationChange", &SkillData::PenetrationChange},
    {"HubCapacityChange", &SkillData::HubCapacityChange},
    {"CartCapacityChange", &SkillData::CartCapacityChange},
    {"EssenceBoxCapacityChange", &SkillData::EssenceBoxCapacityChange},
};

// Reads one skill; on a fault names the field and the problem.
bool ParseSkill(const json& e, SkillData& out, std::string& problem) {
  namespace content = engine::content;
  if (!e.is_object()) {
    problem = "not an object";
    return false;
  }
  // Filled locally and copied to `out` at the very end, so a skill that fails leaves `out`
  // untouched.
  SkillData s;
  try {
    for (const auto& [key, value] : e.items()) {
      bool known = false;
      if (key == "CanUseMax") {
        known = true;
        // The upper bound matches the number of marks a card can show.
        s.CanUseMax = static_cast<int32_t>(content::ReadInteger(value, key, 1, kMostSkillUses));
      }
      for (const FloatField& f : kFloatFields) {
        if (key != f.name) continue;
        known = true;
        s.*f.member = static_cast<float>(content::ReadNumber(value, key, content::kNotNegative));
      }
      for (const IntField& f : kIntFields) {
        if (key != f.name) continue;
        known = true;
        s.*f.member = static_cast<int32_t>(content::ReadInteger(value, key, 0, 1000));
      }
      // An unknown key rejects the whole skill, so a misspelt modifier is reported instead of
      // quietly having no effect.
      if (!known) throw content::FieldError{key, "is not a skill field"};
    }
  } catch (const content::FieldError& error) {
    problem = "field '" + error.field + "': " + error.problem;
    return false;
  }
  // A default skill with the same CanUseMax, so that the comparison turns on the modifiers alone.
  // An entry holding just "CanUseMax": 3 equals it and is refused, as is an empty object.
  SkillData none;
  none.CanUseMax = s.CanUseMax;
  if (s == none) {
    problem = "changes nothing";
    return false;
  }
  out = s;
  return true;
}

}  // namespace

std::string SkillTypeName(SkillType type) {
  const int v = static_cast<int>(type);
  // A value outside the table is written as its number, 20 as "20", so it can still be logged;
  // SkillTypeFromName does not read that form back.
  if (v < 0 || v >= static_cast<int>(std::size(kTypeNames))) return std::to_string(v);
  return kTypeNames[v];
}

// The match is exact, including case: "archer" gives nullopt.
std::optional<SkillType> SkillTypeFromName(const std::string& name) {
  for (size_t i = 0; i < std::size(kTypeNames); ++i)
    if (name == kTypeNames[i]) return static_cast<SkillType>(i);
  return std::nullopt;
}

std::vector<TypeSpecificSkills> LoadSkillCatalogue(const std::string& path) {
  std::vector<TypeSpecificSkills> catalogue;
  std::string unreadable;
  const std::optional<json> loaded = engine::content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; no skills");
    return catalogue;
  }
  const json& doc = *loaded;
  // The order of the tests matters: contains() comes before operator[], which on a const json
  // object requires the key to exist.
  if (!doc.is_object() || !doc.contains("allSkills") || !doc["allSkills"].is_array()) {
    engine::Log::Error(path + ": field 'allSkills' is missing or not a list");
    return catalogue;
  }
  const json& kinds = doc["allSkills"];
  for (size_t k = 0; k < kinds.size(); ++k) {
    // Entries are counted from 0, here and in the skillData messages below.
    const std::string where = path + ": allSkills " + std::to_string(k);
    const json& kind = kinds[k];
    std::optional<SkillType> type;
    if (kind.is_object() && kind.contains("skillType") && kind["skillType"].is_string())
      type = SkillTypeFromName(kind["skillType"].get<std::string>());
    if (!type) {
      engine::Log::Error(where + ": field 'skillType' is not a skill kind; left out");
      continue;
    }
    if (!kind.contains("skillData") || !kind["skillData"].is_array()) {
      engine::Log::Error(where + ": field 'skillData' is missing or not a list; left out");
      continue;
    }
    TypeSpecificSkills entry;
    entry.skillType = *type;
    const json& skills = kind["skillData"];
    for (size_t i = 0; i < skills.size(); ++i) {
      SkillDataSO so;
      std::string problem;
      if (ParseSkill(skills[i], so.skillData, problem)) {
        entry.skillData.push_back(so);
      } else {
        engine::Log::Error(where + " (" + SkillTypeName(*type) + "): skillData " +
                           std::to_string(i) + ": " + problem + "; left out");
      }
    }
    // A kind whose skills were all left out is still added, with an empty list. A kind listed
    // twice gives two entries, in file order.
    catalogue.push_back(std::move(entry));
  }
  return catalogue;
}

const std::vector<TypeSpecificSkills>& ShippedSkillCatalogue() {
  // The first call loads the file and later calls return the same object. A failed load is kept
  // too, as an empty catalogue, and is not tried again.
  static const std::vector<TypeSpecificSkills> catalogue =
      LoadSkillCatalogue(engine::Application::contentPath() + "/skills.json");
  return catalogue;
}
