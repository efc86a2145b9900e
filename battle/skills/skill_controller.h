#pragma once
// The battle's experience and skills: every enemy death adds a point; each full bar during play
// pauses for a choice of three skills drawn from a pool, and each chosen skill adds to a running
// sum per kind for the rest of the level. The hub, cart and box values are computed here from the
// ammunition-station record and those sums. Nothing is saved.
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "battle/skills/skill_catalogue.h"
#include "core/troops/skill_data.h"
#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "engine/ui/slider.h"
#include "toolkit/tools/singleton_mono.h"

class SkillPanelPopup;

class SkillController : public Tools::SingletonMono<SkillController> {
 public:
  struct HubData {
    int capacity = 10;
    float productionRate = 0.4f;
  };
  static constexpr float kBarTweenSeconds = 0.3f;

  // Raised after a chosen skill has been added to its kind's sum.
  static inline engine::Event<SkillType> OnUpdateSelectedCardData;

  // Scene references; when left empty, Start finds the scene's popup and the battle's bar.
  engine::Ref<SkillPanelPopup> skillPanelPopup;
  engine::Ref<engine::ui::Slider> xpSlider;
  // The skill catalogue; Awake fills it with the shipped one when nothing was set.
  std::vector<TypeSpecificSkills> allSkills;

  // From the ammunition-station record (capacity 10, no increase without a game state holder).
  static HubData GetHubData();
  static int GetCartData();
  static int GetUtilityData();

  // The experience entry point: the enemies' death handler calls AddXp(1) for every death, in
  // any status. Points always count; a level-up (at most one per call) happens only while the
  // status is Playing, so points gained in the shop or after the level's end wait for the next
  // point gained during play. With nothing left in the pool the bar stays full, the points are
  // kept and the game goes on without a pause.
  void AddXp(int xp);
  int xpVal() const { return _xpVal; }
  int xpMx() const { return _xpMx; }

  // Draws three pool indices and hands them to the popup.
  void ShowSkillChoicePanel();
  // Three different pool indices; with fewer than three entries the first pick on every slot.
  std::array<int, 3> SkillChoice() const;
  // The pool entry at `ind`, or null for an index outside the pool.
  const AvailableSkillData* GetAvailableSkillData(int ind) const;
  const std::vector<AvailableSkillData>& availableSkillsPool() const { return pool_; }
  // Applies the pool entry the player chose (the popup calls it after closing).
  void OnSkillSelected(int skillIndInPool);

  // Empties the sums and the pool, then adds the hub, cart and utility skills.
  void InitSkillPool();
  // Adds a kind's skills to the pool unless one of them is there already.
  void AddSkillOfType(SkillType skillType);
  bool IsInPool(SkillType skillType) const;
  // Troop kinds whose skills entered the pool since it was set up.
  int poolAdditions() const { return poolAdditions_; }

  std::optional<SkillData> SumOfSkillsInThisLevelplay(SkillType skillType) const;
  std::optional<SkillData> GetTroopSkillData(UNIT_TYPE unitType) const {
    return SumOfSkillsInThisLevelplay(static_cast<SkillType>(unitType));
  }
  // Adds `skill` to its kind's running sum and raises the event.
  void AddChosenSkill(SkillType skillType, const SkillData& skill);
  bool IsSkillPanelBeingShownNow() const;

  // The bar goes to xpVal / xpMx, over 0.3 s of real time when animated.
  void UpdateSkillProgressBar(bool animate);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<AvailableSkillData> pool_;
  std::map<SkillType, SkillData> skillAddedInPlaytime;
  int _xpVal = 0;
  int _xpMx = 10;
  int poolAdditions_ = 0;
  bool settingUpPool_ = false;
  bool emptyPoolLogged_ = false;
  engine::SubscriptionId deathSub_ = 0;
};
