/*
 * Ties the view's visibility to the game's pause state and moves the two switches' values between
 * the view, the stored preferences and the live managers. The managers are looked up on each call,
 * and a missing one is tolerated.
 */
#include "battle/ui/pause_menu.h"

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "engine/base/log.h"

void PauseMenu::Show() {
  GameManager::SetPauseStatus(true);
  UIView::Show();
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  const PreferenceData& prefs = gm->GetPreferenceData();
  if (sfxToggle) sfxToggle->SetToggleState(prefs.isSfxOn, false);
  if (hapticToggle) hapticToggle->SetToggleState(prefs.isVibrationOn, false);
}

void PauseMenu::Hide(bool animate) {
  GameManager::SetPauseStatus(false);
  UIView::Hide(animate);
}

void PauseMenu::OnClickSoundToggle(bool isOn) {
  if (GameManager* gm = GameManager::GetInstance()) {
    // The whole record is copied, changed in one field and written back, so the other preferences
    // keep their values.
    PreferenceData prefs = gm->GetPreferenceData();
    prefs.isSfxOn = isOn;
    gm->UpdatePreferenceData(prefs);
  } else {
    engine::Log::Error("PauseMenu: no game state holder; the sound switch is not saved");
  }
  // Applied even when the preference could not be saved, so the switch still takes effect now.
  if (AudioManager* audio = AudioManager::GetInstance()) audio->SetSFXPermission(isOn);
}

void PauseMenu::OnClickHapticToggle(bool isOn) {
  if (GameManager* gm = GameManager::GetInstance()) {
    PreferenceData prefs = gm->GetPreferenceData();
    prefs.isVibrationOn = isOn;
    gm->UpdatePreferenceData(prefs);
  } else {
    engine::Log::Error("PauseMenu: no game state holder; the haptic switch is not saved");
  }
  if (VibrationManager* haptics = VibrationManager::instance) haptics->SetVibration(isOn);
}
