#pragma once
// Stand-in of the battle's skill system until experience and skill choice are built: it keeps
// the running skill sums per kind and answers the hub, cart and box values the supply chain
// reads. Nothing draws skills yet; tests add sums with AddChosenSkill.
#include <map>
#include <optional>
#include <set>

#include "core/troops/skill_data.h"
#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "toolkit/tools/singleton_mono.h"

class SkillController : public Tools::SingletonMono<SkillController> {
 public:
  struct HubData {
    int capacity = 10;
    float productionRate = 0.4f;
  };

  // Raised after a chosen skill has been added to its kind's sum.
  static inline engine::Event<SkillType> OnUpdateSelectedCardData;

  // From the ammunition-station record (capacity 10, no increase without a game state holder).
  static HubData GetHubData();
  static int GetCartData();
  static int GetUtilityData();

  std::optional<SkillData> SumOfSkillsInThisLevelplay(SkillType skillType) const;
  // Adds a kind's skills to the pool, once.
  void AddSkillOfType(SkillType skillType);
  bool IsInPool(SkillType skillType) const { return pool_.count(skillType) != 0; }
  int poolAdditions() const { return poolAdditions_; }

  // Adds `skill` to its kind's running sum and raises the event.
  void AddChosenSkill(SkillType skillType, const SkillData& skill);

  void Awake() override;

 private:
  std::map<SkillType, SkillData> sums_;
  std::set<SkillType> pool_;
  int poolAdditions_ = 0;
};
