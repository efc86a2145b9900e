/*
 * Keeps two separate level tables under one rule: a key without an entry reads as 1, and reading
 * it stores nothing.
 */
#include "core/save/skill_tree_saved_data.h"

namespace {

template <typename K>
void Raise(SavedDictionary<K>& levels, K key) {
  // This default must match the getters' 1, or the first raise would skip or repeat a level.
  levels.Set(key, levels.GetOr(key, 1) + 1);
}

}  // namespace

int32_t SkillTreeSavedData::GetStillAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE type) const {
  return skillTreeAttributeData.GetOr(type, 1);
}

void SkillTreeSavedData::UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE skill) {
  Raise(skillTreeAttributeData, skill);
}

int32_t SkillTreeSavedData::GetSkillTreeProgress(SKILL_TREE_TYPE skillTreeType) const {
  return skillTreeProgressData.GetOr(skillTreeType, 1);
}

void SkillTreeSavedData::UpdateSkillTreeLevel(SKILL_TREE_TYPE skill) {
  Raise(skillTreeProgressData, skill);
}
