#pragma once
// The authored skill tree: an ordered list of nodes, each raising one attribute of the
// ammunition-station record by its value for a number of skill tokens. Production values are
// fractions (0.05 is 5 %), the unit the battle applies them in.
#include <string>
#include <vector>

#include "core/save/ammo_station_saved_data.h"
#include "core/types/game_types.h"

struct SkillTreeData {
  SKILL_TREE_ATTRIBUTE_TYPE skillType = SKILL_TREE_ATTRIBUTE_TYPE::PROD_RATE_INCREASE_PERCENTAGE;
  float skillValue = 0;
  int tokenCost = 0;
};

// How the column of node cards is measured, in interface units.
struct SkillTreeGeometry {
  float cellHeight = 190;
  float spacing = 36;
  float topPadding = 120;
  float bottomPadding = 220;
};

class SkillTreeDataSO {
 public:
  std::vector<SkillTreeData> skillAttributes;
  SkillTreeGeometry geometry;

  int Count() const { return static_cast<int>(skillAttributes.size()); }

  // 1 + the number of nodes before `index` that raise `skill`.
  int GetAttributeBasedLevelFromIndex(SKILL_TREE_ATTRIBUTE_TYPE skill, int index) const;
  // The value node `index` starts from: the record's base value of its attribute plus every
  // earlier node of that attribute (the value the record holds once the nodes below are
  // bought). 0 for an index outside the list; an attribute without a base gives the node's own
  // value.
  float GetAttibuteValueFromIndex(SKILL_TREE_ATTRIBUTE_TYPE skill, SKILL_TREE_TYPE skillType,
                                  int index, const AmmoStationSavedData& record) const;
  static std::string GetSkillTitle(SKILL_TREE_ATTRIBUTE_TYPE skill);
  // An authoring helper: 40 nodes cycling through the attributes with the values 1, 1 and 10
  // and a cost of 1.
  void FillData();
};

// The record's base value of `skill` into `out`; false for an attribute without one.
bool BaseValueOf(SKILL_TREE_ATTRIBUTE_TYPE skill, const AmmoStationSavedData& record, float& out);
// The record field a node of `skill` raises; null for an attribute the record does not have.
float* RecordFieldOf(SKILL_TREE_ATTRIBUTE_TYPE skill, AmmoStationSavedData& record);

// Reads the node list and the column measures. A missing or broken file, or a bad node, logs
// one line and gives an empty tree (a page with nothing to buy), never a crash.
SkillTreeDataSO LoadSkillTree(const std::string& path);
SkillTreeDataSO LoadShippedSkillTree();
