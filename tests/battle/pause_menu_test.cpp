// The pause view: it pauses while shown, draws the switches from the saved preferences
// without telling their listeners, and saves and applies each switch.
#include <gtest/gtest.h>

#include "battle/ui/pause_menu.h"
#include "battle_fixture.h"
#include "core/haptics/vibration_manager.h"
#include "engine/time/time.h"

namespace {

// Builds a closed menu with its two switches beside a vibration manager, so that a switch can be
// followed to the saved preferences and to the manager it controls.
class PauseMenuTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    world_->BeginBuild();
    vibration_ = engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    auto* panel = engine::GameObject::CreateWith<engine::ui::RectTransform>("Pause");
    menu_ = panel->AddComponent<PauseMenu>();
    menu_->SetMainPanel(panel);
    menu_->SetHolder(engine::ui::GetRectTransform(
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Holder", panel->transform())));
    for (auto* t : {&menu_->sfxToggle, &menu_->hapticToggle})
      *t = engine::GameObject::CreateWith<engine::ui::RectTransform>("Toggle", panel->transform())
               ->AddComponent<Tools::UIToggle>();
    panel->SetActive(false);
    world_->EndBuild();
    // Starting from running time makes the 0 after showing and the 1 after resuming the menu's own
    // doing.
    engine::Time::SetTimeScale(1);
  }
  VibrationManager* vibration_ = nullptr;
  PauseMenu* menu_ = nullptr;
};

TEST_F(PauseMenuTest, ShowingPausesAndDrawsTheSavedSwitchesSilently) {
  PreferenceData prefs = gm_->GetPreferenceData();
  // The two switches are built alike but saved with opposite values, so drawing them has to change
  // at least one. The listener count of 0 is thus checked against a real change.
  prefs.isSfxOn = false;
  prefs.isVibrationOn = true;
  gm_->UpdatePreferenceData(prefs);
  int told = 0;
  menu_->sfxToggle->SubscribeOnToggleEvent([&](bool) { ++told; });
  menu_->hapticToggle->SubscribeOnToggleEvent([&](bool) { ++told; });

  menu_->Show();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(menu_->MainPanel()->activeSelf());
  EXPECT_FALSE(menu_->sfxToggle->IsOn());
  EXPECT_TRUE(menu_->hapticToggle->IsOn());
  EXPECT_EQ(told, 0);

  // Time runs again at once, while the panel gets half a second to close. Going back to the menu,
  // below, has to hide it without any step.
  menu_->OnClickResume();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  world_->StepSeconds(0.5f);
  EXPECT_FALSE(menu_->MainPanel()->activeSelf());

  menu_->Show();
  menu_->OnClickBackToMenu();  // closes at once, stays in the battle
  EXPECT_FALSE(menu_->MainPanel()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, EachSwitchIsSavedAndApplied) {
  // The argument is the new state, not a request to flip. Each switch goes off and then on again,
  // so neither result can come from the starting value alone.
  menu_->OnClickSoundToggle(false);
  EXPECT_FALSE(gm_->GetPreferenceData().isSfxOn);
  EXPECT_FALSE(AudioManager::GetInstance()->sfxAllowed());
  menu_->OnClickHapticToggle(false);
  EXPECT_FALSE(gm_->GetPreferenceData().isVibrationOn);
  EXPECT_FALSE(vibration_->IsVibrationOn());
  menu_->OnClickSoundToggle(true);
  menu_->OnClickHapticToggle(true);
  EXPECT_TRUE(gm_->GetPreferenceData().isSfxOn);
  EXPECT_TRUE(AudioManager::GetInstance()->sfxAllowed());
  EXPECT_TRUE(vibration_->IsVibrationOn());
}

}  // namespace
