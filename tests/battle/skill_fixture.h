#pragma once
// A headless battle level with the skill choice popup in the scene, and helpers to reach a
// level-up and to write small skill catalogues.
#include <initializer_list>
#include <utility>

#include "battle/skills/skill_controller.h"
#include "battle/skills/skill_panel_popup.h"
#include "battle/skills/skill_ui_builder.h"
#include "battle_fixture.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

class SkillFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::Random::InitState(7);
    popup_ = BuildSkillPanelPopup(nullptr);
    MakeLevel();
    skills_ = SkillController::Get();
    ASSERT_NE(skills_, nullptr);
    ASSERT_EQ(skills_->skillPanelPopup.get(), popup_);
  }

  static SkillData Skill(int canUseMax, float SkillData::*field, float value) {
    SkillData s;
    s.CanUseMax = canUseMax;
    s.*field = value;
    return s;
  }
  static SkillData Skill(int canUseMax, int32_t SkillData::*field, int32_t value) {
    SkillData s;
    s.CanUseMax = canUseMax;
    s.*field = value;
    return s;
  }
  // Replaces the catalogue and sets the pool up again from it.
  void UseCatalogue(std::initializer_list<std::pair<SkillType, std::vector<SkillData>>> kinds) {
    skills_->allSkills.clear();
    for (const auto& [type, list] : kinds) {
      TypeSpecificSkills k;
      k.skillType = type;
      for (const SkillData& s : list) k.skillData.push_back({s});
      skills_->allSkills.push_back(k);
    }
    skills_->InitSkillPool();
  }
  // Points during play until the choice opens (the first needs 10).
  void LevelUp() {
    Play();
    for (int i = 0; i < 400 && !popup_->IsOpen(); ++i) skills_->AddXp(1);
    ASSERT_TRUE(popup_->IsOpen());
  }
  SkillCardInGame* Card(int i) const { return popup_->skillSelectionCards[i].get(); }
  bool CardShown(int i) const { return Card(i)->gameObject()->activeSelf(); }

  SkillPanelPopup* popup_ = nullptr;
  SkillController* skills_ = nullptr;
};
