/*
 * Runs the level-up loop of a battle: enemy deaths feed AddXp, a full bar opens the popup with
 * three drawn pool indices, and the popup reports the pick to OnSkillSelected. The pick is added
 * to its kind's sum, counted against its limit, and announced through OnUpdateSelectedCardData.
 * Hub, cart, utility and troop values are then read from these sums. Pool indices are plain
 * positions, so they hold only until an entry is erased.
 */
#include "battle/skills/skill_controller.h"

#include <algorithm>
#include <cmath>

#include "battle/enemies/enemy.h"
#include "battle/level/level_controller.h"
#include "battle/skills/battle_xp.h"
#include "battle/skills/skill_panel_popup.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/ui/ui_tweens.h"
#include "toolkit/tools/utility.h"

namespace {
// Callers can add the result without a check: a missing controller or a kind with no chosen skill
// both give a default SkillData.
SkillData SumOrNone(SkillType type) {
  SkillController* sc = SkillController::Get();
  if (!sc) return {};
  return sc->SumOfSkillsInThisLevelplay(type).value_or(SkillData{});
}
}  // namespace

SkillController::HubData SkillController::GetHubData() {
  AmmoStationSavedData saved;
  if (GameManager* gm = GameManager::GetInstance()) saved = gm->GetAmmoStationSavedData();
  SkillData hub = SumOrNone(SkillType::Hub);
  HubData out;
  // The record's capacity loses its fraction before the bonus is added: 12.7 with a change of 5
  // gives 17.
  out.capacity = static_cast<int>(std::trunc(saved.maxAmmoCapacity)) + hub.HubCapacityChange;
  // The two bonuses multiply rather than add: a saved increase of 0.5 and a skill change of 0.25
  // give 1.5 * 0.4 * 1.25 = 0.75.
  out.productionRate =
      (saved.prodRateIncreasePercentage + 1) * 0.4f * (1 + hub.HubProductionRateChange);
  return out;
}

int SkillController::GetCartData() {
  return 4 + SumOrNone(SkillType::Cart).CartCapacityChange;
}

int SkillController::GetUtilityData() {
  return 6 + SumOrNone(SkillType::Utility).EssenceBoxCapacityChange;
}

// ---- experience ---------------------------------------------------------------------------

void SkillController::AddXp(int xp) {
  // Counted before any of the early returns, so points gained outside play or with an empty pool
  // are kept.
  _xpVal += xp;
  UpdateSkillProgressBar(true);
  if (GameManager::CurrentGameplayStatus() != GameplayStatus::Playing) return;
  if (_xpVal < _xpMx) return;
  if (pool_.empty()) {
    // Nothing to offer: no pause and no popup; the points stay for when the pool fills again.
    if (!emptyPoolLogged_)
      engine::Log::Warning("SkillController: no skill left to offer; the level-up waits");
    emptyPoolLogged_ = true;
    return;
  }
  // The old threshold is paid before the next one is computed, and the surplus carries over: 12
  // points against 10 leave 2. The bar is redrawn with the new numbers in OnSkillSelected.
  _xpVal -= _xpMx;
  _xpMx = NextXpThreshold(_xpMx);
  ShowSkillChoicePanel();
}

void SkillController::UpdateSkillProgressBar(bool animate) {
  if (!xpSlider) return;
  const float to = _xpMx > 0 ? static_cast<float>(_xpVal) / static_cast<float>(_xpMx) : 0.0f;
  // Stops a running animation first; otherwise it would go on pulling the bar towards an outdated
  // value.
  engine::Tween::Kill(xpSlider.get());
  if (animate)
    engine::ui::UiTween::Value(xpSlider.get(), to, kBarTweenSeconds).SetUpdate(true);
  else
    xpSlider->SetValue(to);
}

// ---- the choice ---------------------------------------------------------------------------

void SkillController::ShowSkillChoicePanel() {
  const std::array<int, 3> inds = SkillChoice();
  if (!skillPanelPopup) {
    engine::Log::Error("SkillController: no skill choice popup in the scene");
    return;
  }
  skillPanelPopup->ShowSkillCards(inds);
}

// Draws at random and skips repeats, with 50 tries as the bound so that a small pool cannot loop
// forever. With two entries, picks 1 and 0 fill two slots and the remaining draws all repeat them,
// so the result becomes {1, 1, 1}.
std::array<int, 3> SkillController::SkillChoice() const {
  std::array<int, 3> slots{-1, -1, -1};
  const int count = static_cast<int>(pool_.size());
  int filled = 0;
  for (int draw = 0; draw < 50 && filled < 3; ++draw) {
    const int ind = Tools::Utility::RandomExtended(0, count);
    if (std::find(slots.begin(), slots.end(), ind) != slots.end()) continue;
    slots[filled++] = ind;
  }
  if (filled < 3) {
    engine::Log::Error("Can't select skill set");
    slots.fill(slots[0] < 0 ? 0 : slots[0]);
  }
  return slots;
}

const AvailableSkillData* SkillController::GetAvailableSkillData(int ind) const {
  if (ind < 0 || ind >= static_cast<int>(pool_.size())) {
    engine::Log::Error("SkillController: no pool entry " + std::to_string(ind));
    return nullptr;
  }
  return &pool_[static_cast<size_t>(ind)];
}

void SkillController::OnSkillSelected(int skillIndInPool) {
  UpdateSkillProgressBar(true);
  const AvailableSkillData* chosen = GetAvailableSkillData(skillIndInPool);
  if (!chosen) return;
  // Copied because the erase below can destroy or shift the pool entry, while the heal and the
  // event still need its data.
  const AvailableSkillData entry = *chosen;
  // The first skill of a kind creates the sum and gives it its use limit; for later ones that step
  // is skipped.
  auto [sum, created] = skillAddedInPlaytime.try_emplace(entry.skillType);
  if (created) sum->second.CanUseMax = entry.skillData.CanUseMax;
  sum->second += entry.skillData;

  AvailableSkillData& used = pool_[static_cast<size_t>(skillIndInPool)];
  // With CanUseMax 2 the first pick leaves the entry at count 1 and the second removes it. Removal
  // moves later entries down by one, so indices handed out earlier no longer match.
  if (++used.thisSkillSelectionCount >= used.skillData.CanUseMax)
    pool_.erase(pool_.begin() + skillIndInPool);

  if (entry.skillData.BaseHeal > 0) {
    // The level above this object in the hierarchy is preferred; the gameplay UI's level is the
    // fallback when there is none.
    if (LevelController* level = GetComponentInParent<LevelController>())
      level->HealBase(entry.skillData.BaseHeal);
    else if (GameplayUiController* ui = GameplayUiController::Current();
             ui && ui->levelController())
      ui->levelController()->HealBase(entry.skillData.BaseHeal);
  }
  OnUpdateSelectedCardData.Invoke(entry.skillType);
}

bool SkillController::IsSkillPanelBeingShownNow() const {
  return skillPanelPopup && skillPanelPopup->IsOpen();
}

// ---- the pool -----------------------------------------------------------------------------

void SkillController::InitSkillPool() {
  skillAddedInPlaytime.clear();
  pool_.clear();
  // While this is set, AddSkillOfType leaves poolAdditions_ alone, so the three starting kinds are
  // not counted as additions.
  settingUpPool_ = true;
  AddSkillOfType(SkillType::Hub);
  AddSkillOfType(SkillType::Cart);
  AddSkillOfType(SkillType::Utility);
  settingUpPool_ = false;
}

void SkillController::AddSkillOfType(SkillType skillType) {
  // One remaining entry of the kind is enough to stop the call, which keeps duplicates out and
  // preserves the selection counts.
  if (IsInPool(skillType)) return;
  auto kind =
      std::find_if(allSkills.begin(), allSkills.end(),
                   [skillType](const TypeSpecificSkills& k) { return k.skillType == skillType; });
  if (kind == allSkills.end() || kind->skillData.empty()) return;
  for (const SkillDataSO& so : kind->skillData) {
    AvailableSkillData entry;
    entry.skillType = skillType;
    entry.skillData += so.skillData;
    // Set explicitly after the sum, so the limit is the authored one whatever += does with it.
    entry.skillData.CanUseMax = so.skillData.CanUseMax;
    pool_.push_back(entry);
  }
  // New entries end the shortage, so a later empty pool may log its warning again.
  emptyPoolLogged_ = false;
  if (!settingUpPool_) ++poolAdditions_;
}

bool SkillController::IsInPool(SkillType skillType) const {
  return std::any_of(pool_.begin(), pool_.end(),
                     [skillType](const AvailableSkillData& e) { return e.skillType == skillType; });
}

std::optional<SkillData> SkillController::SumOfSkillsInThisLevelplay(SkillType skillType) const {
  auto it = skillAddedInPlaytime.find(skillType);
  if (it == skillAddedInPlaytime.end()) return std::nullopt;
  return it->second;
}

void SkillController::AddChosenSkill(SkillType skillType, const SkillData& skill) {
  // Adds to the sum without touching the pool or its counts, and starts a sum if the kind has
  // none.
  skillAddedInPlaytime[skillType] += skill;
  OnUpdateSelectedCardData.Invoke(skillType);
}

// ---- lifecycle ----------------------------------------------------------------------------

void SkillController::Awake() {
  if (allSkills.empty()) allSkills = ShippedSkillCatalogue();
  // The lookup captures nothing and asks for the controller at each call, so it outlives this
  // object and gives no value once there is none. The cast relies on UNIT_TYPE and SkillType
  // sharing numbers for troops.
  TroopDataSO::SetSkillLookup([](UNIT_TYPE type) -> std::optional<SkillData> {
    SkillController* sc = SkillController::Get();
    if (!sc) return std::nullopt;
    return sc->SumOfSkillsInThisLevelplay(static_cast<SkillType>(type));
  });
}

void SkillController::Start() {
  if (!skillPanelPopup) skillPanelPopup = engine::FindObjectOfType<SkillPanelPopup>(true);
  if (!xpSlider)
    if (GameplayUiController* ui = GameplayUiController::Current()) xpSlider = ui->xpSlider;
  // The slider is looked up above first, so this reset is shown on the bar at once.
  _xpVal = 0;
  _xpMx = kFirstXpThreshold;
  UpdateSkillProgressBar(false);
  InitSkillPool();
  // Every death is a point, whatever the status; the spawner hears it first (OnDeathCounted),
  // so the last death of the last wave has already won the level when it gets here.
  deathSub_ = Enemy::OnDeath.Add([this](Enemy*) { AddXp(1); }, lifeFlag());
}

void SkillController::OnDestroy() {
  ReleaseInstance();
  Enemy::OnDeath.Remove(deathSub_);
}
