/*
 * Turns a JSON troop list into checked records and answers questions about them: stats at a level,
 * unlock state, upgrade prices and the texts that show an upgrade. Loading goes entry by entry
 * through ParseTroop, then Validate, then a duplicate test, and what fails any of them is logged
 * and skipped. Battle getters pick the authored value for a level and, except for attack range,
 * apply the skill sums obtained through one process-wide lookup, which has to be set before those
 * sums count. The upgrade texts read the authored lists directly, so battle skills never show in
 * them.
 */
#include "core/troops/troop_data_so.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace {

// One callback shared by all troop records. As a function-local static it is built on first use,
// so it exists however early another static object asks for it, and it starts empty.
TroopDataSO::SkillLookup& Lookup() {
  static TroopDataSO::SkillLookup lookup;
  return lookup;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Shortest text that reads back as the same float ("0.35", "10").
std::string Plain(float v) {
  char buf[64];
  // Nine significant digits identify every finite float, so the loop needs no further precision.
  // For 0.35f one digit reads back as a different float, two digits give "0.35" and the loop
  // stops.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}
std::string Plain(int32_t v) {
  return std::to_string(v);
}

}  // namespace

void TroopDataSO::SetSkillLookup(SkillLookup lookup) {
  Lookup() = std::move(lookup);
}

std::optional<SkillData> TroopDataSO::GetPlayTimeSkillData() const {
  // Calling an empty std::function throws, so the unset case is answered here; callers then treat
  // it as having no skills.
  if (!Lookup()) return std::nullopt;
  return Lookup()(troopType);
}

int32_t TroopDataSO::GetCurrentLevel() const {
  GameManager* gm = GameManager::GetInstance();
  // Without a game manager every troop counts as level 1, which keeps the upgrade texts usable.
  return gm ? gm->GetHeroLevel(troopId) : 1;
}

bool TroopDataSO::IsTroopUnlocked() const {
  GameManager* gm = GameManager::GetInstance();
  // With no manager there is no progress to consult, so only kinds of the first world count as
  // unlocked, and FIRE_WIZARD stays locked because its tutorial condition cannot be checked.
  if (!gm) return unlockWorldId <= 0 && troopType != UNIT_TYPE::FIRE_WIZARD;
  if (troopType == UNIT_TYPE::FIRE_WIZARD && !gm->IsGameplayTutorialFinished()) return false;
  // World ids count from 0: unlockWorldId 2 opens once currentWorldId reaches 2, which
  // GetTroopUnlockString words as World 3.
  return gm->GetPlayerData().currentWorldId >= unlockWorldId;
}

std::string TroopDataSO::GetTroopUnlockString() const {
  return "Unlocks at World " + std::to_string(unlockWorldId + 1);
}

namespace {
// Entry level - 1 of a stat list; a level the list does not cover is a content fault: logged,
// and the nearest entry (or 0 for an empty list) is used.
template <class T>
T At(const std::vector<T>& list, int32_t level, const std::string& troop, const char* stat) {
  // The lower bound is tested first, so a negative level never reaches the cast to size_t, where
  // it would become a huge index. Level 12 in a list of 10 falls through to the log and yields
  // list[9].
  if (level >= 1 && static_cast<size_t>(level) <= list.size()) return list[level - 1];
  engine::Log::Error("Troop " + troop + " has no " + stat + " for level " + std::to_string(level));
  if (list.empty()) return T{};
  return level < 1 ? list.front() : list.back();
}
}  // namespace

float TroopDataSO::Scaled(float value, float SkillData::*change) const {
  // The member pointer selects which modifier applies, so one function serves every fractional
  // stat. A value of 20 with a sum of 0.1 becomes 20 x 1.1 = 22.
  if (auto s = GetPlayTimeSkillData()) value *= 1 + (*s).*change;
  return value;
}

float TroopDataSO::GetDamage(int32_t level, bool elite) const {
  float v = static_cast<float>(At(damages, level, troopName, "damage"));
  // The elite factor multiplies the authored value before the skill sum does: 10 damage becomes 45
  // for an elite, and 54 with a sum of 0.2.
  return Scaled(elite ? v * 4.5f : v, &SkillData::DamageChange);
}

float TroopDataSO::GetFireRate(int32_t level, bool elite) const {
  float v = At(fireRates, level, troopName, "fire rate");
  return Scaled(elite ? v * 3.5f : v, &SkillData::FireRateChange);
}

float TroopDataSO::GetDamageRadius(int32_t level) const {
  return Scaled(At(damageRadiuses, level, troopName, "damage radius"),
                &SkillData::DamageAreaRadiusChange);
}

float TroopDataSO::GetDamageDuration(int32_t level) const {
  return Scaled(At(damageDurations, level, troopName, "damage duration"),
                &SkillData::DamageDurationChange);
}

float TroopDataSO::GetKnockback(int32_t level) const {
  return Scaled(At(knockbacks, level, troopName, "knockback"), &SkillData::KnockbackChange);
}

float TroopDataSO::GetAttackRange(int32_t level) const {
  return At(attackRange, level, troopName, "attack range");
}

int32_t TroopDataSO::GetPenetration() const {
  auto s = GetPlayTimeSkillData();
  // Penetration is a whole count, so the skill sum is added rather than used as a percentage.
  return penetration + (s ? s->PenetrationChange : 0);
}

float TroopDataSO::GetFireArmSplitChance() const {
  // The sum scales the authored chance, so a kind authored with 0 stays at 0 whatever skills are
  // chosen.
  return Scaled(fireArmSplitChance, &SkillData::SplitChanceChange);
}

float TroopDataSO::GetRicochetChance() const {
  auto s = GetPlayTimeSkillData();
  // There is no authored ricochet chance to scale; the skill sum is itself the chance.
  return s ? s->RicochetChanceChange : 0.0f;
}

std::vector<TroopDataSO::StatUpgradeInfo> TroopDataSO::GetStatUpgrades() const {
  const int32_t level = GetCurrentLevel();
  if (level >= MaxLevel() || level < 1) return {};
  // The level doubles as the index of the next level's entry: at level 3, index 2 holds the
  // current values and index 3 the next ones.
  const size_t next = static_cast<size_t>(level);
  if (damages.size() <= next || damageRadiuses.size() <= next || damageDurations.size() <= next ||
      fireRates.size() <= next || attackRange.size() <= next || knockbacks.size() <= next) {
    engine::Log::Warning("Stat lists for " + troopName +
                         " might not be fully populated for level " + std::to_string(level + 1) +
                         ".");
    return {};
  }
  std::vector<StatUpgradeInfo> rows;
  auto row = [&](const char* name, double cur, double nxt, int decimals) {
    // The raw values are compared, not their rounded texts, and a stat that does not change gets
    // no row.
    if (cur != nxt) rows.push_back({name, Fixed(cur, decimals), Fixed(nxt, decimals)});
  };
  const size_t cur = next - 1;
  row("Damage", damages[cur], damages[next], 1);
  row("Fire Rate", fireRates[cur], fireRates[next], 2);
  row("Damage Radius", damageRadiuses[cur], damageRadiuses[next], 2);
  row("Damage Duration", damageDurations[cur], damageDurations[next], 2);
  row("Attack Range", attackRange[cur], attackRange[next], 2);
  row("Knockback", knockbacks[cur], knockbacks[next], 3);
  return rows;
}

// Entry level - 1 is the price of going from `level` to the next one. The top level needs no
// entry, so asking there can log an error and return 0; CanUpgradeFrom answers the same question
// without logging.
int32_t TroopDataSO::GetUpgradeCost(int32_t level) const {
  if (level >= 1 && static_cast<size_t>(level) <= upgradeCosts.size()) {
    return upgradeCosts[level - 1];
  }
  engine::Log::Error("Invalid level " + std::to_string(level) + " for troop " + troopName);
  return 0;
}

bool TroopDataSO::CanUpgradeFrom(int32_t level) const {
  // The lower of the two caps wins: with 10 damage entries, level 9 may still upgrade and level 10
  // may not.
  const int32_t top = std::min(Statics::maxTroopLevel, MaxLevel());
  if (level < 1 || level >= top) return false;
  if (static_cast<size_t>(level) > upgradeCosts.size()) return false;
  return upgradeCosts[static_cast<size_t>(level - 1)] > 0;
}

std::string TroopDataSO::GetUpgradeDescription() const {
  const int32_t level = GetCurrentLevel();
  if (level >= MaxLevel()) return "Is Maxed";
  const size_t next = static_cast<size_t>(std::max(level, 1));
  // The same short-list guard as the upgrade rows: never read past a list.
  if (damageRadiuses.size() <= next || damageDurations.size() <= next || fireRates.size() <= next ||
      attackRange.size() <= next || knockbacks.size() <= next) {
    engine::Log::Warning("Stat lists for " + troopName +
                         " might not be fully populated for level " + std::to_string(level + 1) +
                         ".");
    return "";
  }
  std::string text;
  // The parameters are auto so that Plain is chosen by type: damages go through the integer
  // overload, the other stats through the float one.
  auto line = [&](const char* name, auto cur, auto nxt) {
    if (cur != nxt) {
      text += std::string(name) + " <color=orange>" + Plain(cur) + "</color> > <color=green>" +
              Plain(nxt) + "</color>\n";
    }
  };
  const size_t cur = next - 1;
  line("Damage", damages[cur], damages[next]);
  line("Damage Radius", damageRadiuses[cur], damageRadiuses[next]);
  line("Damage Duration", damageDurations[cur], damageDurations[next]);
  line("Fire Rate", fireRates[cur], fireRates[next]);
  line("Attack Range", attackRange[cur], attackRange[next]);
  line("Knockback", knockbacks[cur], knockbacks[next]);
  return text;
}

std::string TroopDataSO::Validate() const {
  // The damage list defines how many levels a troop has, as in MaxLevel. Other lists may be longer
  // but not shorter.
  const size_t max = damages.size();
  if (max == 0) return "damages is empty";
  auto check = [&](size_t n, const char* name) -> std::string {
    return n < max ? std::string(name) + " has " + std::to_string(n) + " entries, fewer than the " +
                         std::to_string(max) + " levels"
                   : "";
  };
  for (auto msg :
       {check(damageRadiuses.size(), "damageRadiuses"),
        check(damageDurations.size(), "damageDurations"), check(fireRates.size(), "fireRates"),
        check(attackRange.size(), "attackRange"), check(knockbacks.size(), "knockbacks")}) {
    if (!msg.empty()) return msg;
  }
  // The top level has nothing to buy, so 15 levels need only 14 costs.
  if (upgradeCosts.size() + 1 < max) return "upgradeCosts does not cover every level below the top";
  if (penetration < 1) return "penetration must be at least 1";
  return "";
}

// ---- loading ------------------------------------------------------------------------------

namespace {

using nlohmann::json;
namespace content = engine::content;

// Stats are small positive numbers; durations, rates and ranges are never negative.
constexpr content::Range kStat{0, 1e6};
// Used for knockbacks, the one stat list that may hold negative numbers.
constexpr content::Range kSignedStat{-1e6, 1e6};

TroopDataSO ParseTroop(const content::Reader& r) {
  TroopDataSO t;
  t.troopId = r.RequiredInteger("troopId");
  t.unlockWorldId = r.RequiredInteger("unlockWorldId");
  // The upper bound keeps the cast within the named kinds, so a kind added after SPEAR_THROWER
  // needs this bound moved along with it.
  t.troopType = static_cast<UNIT_TYPE>(
      r.RequiredInteger("troopType", 0, static_cast<int>(UNIT_TYPE::SPEAR_THROWER)));
  t.troopName = r.RequiredText("troopName", /*allowEmpty=*/true);
  t.troopDescription = r.RequiredText("troopDescription", true);
  t.troopImg = r.RequiredText("troopImg", true);
  t.troopHandImg = r.RequiredText("troopHandImg", true);
  t.eliteTroopImg = r.RequiredText("eliteTroopImg", true);
  t.eliteTroopHandImg = r.RequiredText("eliteTroopHandImg", true);
  t.troopFragmentImg = r.RequiredText("troopFragmentImg", true);
  for (int d : r.RequiredIntegers("damages", 0)) t.damages.push_back(d);
  t.damageRadiuses = r.RequiredNumbers("damageRadiuses", kStat);
  t.damageDurations = r.RequiredNumbers("damageDurations", kStat);
  t.fireRates = r.RequiredNumbers("fireRates", kStat);
  t.attackRange = r.RequiredNumbers("attackRange", kStat);
  t.knockbacks = r.RequiredNumbers("knockbacks", kSignedStat);
  // A cost of 0 would sell a level for nothing.
  for (int c : r.RequiredIntegers("upgradeCosts", 1)) t.upgradeCosts.push_back(c);
  // Read without a range here; Validate rejects values below 1.
  t.penetration = r.RequiredInteger("penetration");
  t.fireArmSplitChance = r.RequiredNumber("fireArmSplitChance", {0, 1});
  return t;
}

}  // namespace

std::vector<TroopDataSO> LoadTroopCatalogue(const std::string& path) {
  std::vector<TroopDataSO> catalogue;
  std::string unreadable;
  const std::optional<json> loaded = engine::content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; no troops");
    return catalogue;
  }
  const json& doc = *loaded;
  // The order matters: on a const json, operator[] with a key that is absent is undefined
  // behaviour, so contains has to pass first.
  if (!doc.is_object() || !doc.contains("troops") || !doc["troops"].is_array()) {
    engine::Log::Error(path + ": field 'troops' is missing or not a list");
    return catalogue;
  }
  const json& list = doc["troops"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "troops[" + std::to_string(i) + "]";
    std::string problem;
    // The try sits inside the loop so that a FieldError costs one entry and not the whole
    // catalogue.
    try {
      TroopDataSO t = ParseTroop(content::Reader(list[i], where));
      problem = t.Validate();
      if (problem.empty()) {
        bool duplicate = false;
        // Only accepted entries are compared, so the first sound one wins and a rejected entry
        // does not reserve its id or kind.
        for (const auto& other : catalogue)
          duplicate |= other.troopId == t.troopId || other.troopType == t.troopType;
        if (!duplicate) {
          catalogue.push_back(std::move(t));
          // Success leaves the iteration here; every other path arrives at the log call below with
          // `problem` filled in.
          continue;
        }
        problem = "troopId or troopType repeats an earlier entry";
      }
      problem = path + ": " + where + ": " + problem;
    } catch (const content::FieldError& e) {
      problem = content::Describe(path, e);
    }
    engine::Log::Error(problem + "; left out");
  }
  return catalogue;
}

std::vector<TroopDataSO> LoadShippedTroopCatalogue() {
  return LoadTroopCatalogue(engine::Application::contentPath() + "/troops.json");
}
