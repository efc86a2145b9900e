#pragma once
// The authored skill catalogue (content/skills.json): per skill kind, the skills it offers with
// their modifiers and how often each can be chosen in a level, and the pool entries drawn from it.
#include <optional>
#include <string>
#include <vector>

#include "core/troops/skill_data.h"
#include "core/types/game_types.h"

// One authored skill.
struct SkillDataSO {
  SkillData skillData;
};

// The authored skills of one kind.
struct TypeSpecificSkills {
  SkillType skillType = SkillType::Hub;
  std::vector<SkillDataSO> skillData;
};

// One entry of the pool the choices are drawn from: its own copy of the skill and how often it
// was chosen in this level.
struct AvailableSkillData {
  SkillType skillType = SkillType::Hub;
  SkillData skillData;
  int thisSkillSelectionCount = 0;
};

// A card shows one mark per possible use; no skill may be chosen more often than that.
inline constexpr int kMostSkillUses = 5;

// The name of a kind as the catalogue writes it ("ARCHER", "Hub"), and back.
std::string SkillTypeName(SkillType type);
std::optional<SkillType> SkillTypeFromName(const std::string& name);

// A bad skill is left out with one error line naming the file, the entry and the field; an
// unreadable file gives one error line and an empty catalogue.
std::vector<TypeSpecificSkills> LoadSkillCatalogue(const std::string& path);
// content/skills.json, read once per run.
const std::vector<TypeSpecificSkills>& ShippedSkillCatalogue();
