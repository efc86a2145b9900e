#pragma once
// Saved in "/skillTree.dat": progress per skill tree and level per attribute. Nothing here saves;
// the skill page hands the changed record back to the game state holder.
#include <cstdint>

#include "core/save/saved_dictionary.h"
#include "core/types/game_types.h"

class SkillTreeSavedData {
 public:
  // Level of the attribute, 1 when it was never raised.
  int32_t GetStillAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE type) const;
  // Level + 1; a missing attribute starts at 1, so it becomes 2.
  void UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE skill);
  int32_t GetSkillTreeProgress(SKILL_TREE_TYPE skillTreeType) const;
  void UpdateSkillTreeLevel(SKILL_TREE_TYPE skill);

  const SavedDictionary<SKILL_TREE_TYPE>& progressData() const { return skillTreeProgressData; }
  const SavedDictionary<SKILL_TREE_ATTRIBUTE_TYPE>& attributeData() const {
    return skillTreeAttributeData;
  }

  bool operator==(const SkillTreeSavedData&) const = default;

 private:
  friend class RecordStreams;

  SavedDictionary<SKILL_TREE_TYPE> skillTreeProgressData;
  SavedDictionary<SKILL_TREE_ATTRIBUTE_TYPE> skillTreeAttributeData;
};
