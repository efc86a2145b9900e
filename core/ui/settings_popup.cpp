/*
 * Drives the settings switches, the pause that goes with an open panel, and the ways out of a
 * battle. A tapped switch passes through one routine that flips the saved preference, redraws the
 * switch and then tells the audio or haptics manager. Pausing hangs on the popup's opened and
 * closed hooks, which share a flag and a kept time scale, so time is given back only if this popup
 * stopped it. Forfeiting bypasses the closing path: it drops the flag, resets the game's status
 * and leaves for the menu.
 */
#include "core/ui/settings_popup.h"

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/scenes/transition_manager.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/reports.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace Tween = engine::Tween;

namespace {

// The fallback passes the enum's value as the scene's number, so the two must stay in step.
void ChangeScene(SCENE_NUM scene) {
  if (TransitionManager* transition = TransitionManager::GetInstance()) {
    transition->ChangeLevel(scene);
    return;
  }
  engine::Log::Error("SettingsPopup: no transition manager; loading the scene directly");
  engine::SceneManager::Current().LoadScene(static_cast<int>(scene));
}

}  // namespace

// Looks the manager up again whenever the kept reference is empty. It can still return null, so
// callers check.
AudioManager* SettingsPopup::Audio() {
  if (!audioManager) audioManager = AudioManager::GetInstance();
  return audioManager.get();
}

// A plain pointer, kept once found and not looked up again, so the manager must outlive this
// popup.
VibrationManager* SettingsPopup::Haptics() {
  if (!vibrationManager) vibrationManager = VibrationManager::instance;
  return vibrationManager;
}

// Only draws the saved state, with no slide and no call to the managers.
void SettingsPopup::Start() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  const PreferenceData& prefs = gm->GetPreferenceData();
  ShowSwitch(Switch::Sound, prefs.isSfxOn, false);
  ShowSwitch(Switch::Music, prefs.isBgmOn, false);
  ShowSwitch(Switch::Haptics, prefs.isVibrationOn, false);
}

void SettingsPopup::SoundButtonPressed() {
  Toggle(Switch::Sound);
}
void SettingsPopup::MusicButtonPressed() {
  Toggle(Switch::Music);
}
void SettingsPopup::HepticButtonPressed() {
  Toggle(Switch::Haptics);
}

// The click plays before the change: switching effects off silences the click just played.
void SettingsPopup::Toggle(Switch which) {
  if (AudioManager* audio = Audio()) audio->PlaySFX(Sound::ButtonClick);
  GameManager* gm = GameManager::GetInstance();
  if (!gm) {
    engine::Log::Error("SettingsPopup: no game state holder; the switch is not saved");
    return;
  }
  // A copy: `field` below refers into it, so the flip must come before the copy is handed back.
  // With sound on, a tap makes the field false, saves that, slides to 0 and withdraws the effects
  // permission.
  PreferenceData prefs = gm->GetPreferenceData();
  bool& field = which == Switch::Sound   ? prefs.isSfxOn
                : which == Switch::Music ? prefs.isBgmOn
                                         : prefs.isVibrationOn;
  field = !field;
  const bool on = field;
  gm->UpdatePreferenceData(prefs);
  ShowSwitch(which, on, true);
  // A missing manager skips only the immediate effect; the choice is already saved.
  switch (which) {
    case Switch::Sound:
      if (AudioManager* audio = Audio()) audio->SetSFXPermission(on);
      break;
    case Switch::Music:
      if (AudioManager* audio = Audio()) audio->SetBGMPermission(on);
      break;
    case Switch::Haptics:
      if (VibrationManager* haptics = Haptics()) haptics->SetVibration(on);
      break;
  }
}

void SettingsPopup::ShowSwitch(Switch which, bool on, bool animate) {
  engine::ui::Image* image = which == Switch::Sound   ? soundImg.get()
                             : which == Switch::Music ? musicImg.get()
                                                      : hepticImg.get();
  engine::ui::Slider* slider = which == Switch::Sound   ? soundSlider.get()
                               : which == Switch::Music ? musicSlider.get()
                                                        : hepticSlider.get();
  if (image) image->SetSprite(on ? toggleOnSprite : toggleOffSprite);
  if (!slider) return;
  const float target = on ? 1.0f : 0.0f;
  // A quick second tap would otherwise leave two tweens writing to one slider. The new one starts
  // from wherever the slider stands, say 0.4, so it doesn't jump.
  Tween::Kill(slider);
  if (!animate) {
    slider->SetValue(target);
    return;
  }
  engine::Ref<engine::ui::Slider> ref = slider;
  // The open panel holds the time scale at 0, so the slide must not depend on it. The callback
  // checks its reference because the slider may be gone by then.
  Tween::Value<float>(slider->value(), target, 0.1f,
                      [ref](float v) {
                        if (ref) ref->SetValue(v);
                      })
      .SetTarget(slider)
      .SetEase(engine::Ease::InQuint)
      .SetUpdate(true);
}

// Only asks for the close; time starts again in `OnPopupDisabled`.
void SettingsPopup::ClickAndClose() {
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  SetView(false);
}

// The game runs on during the opening and stands still once it has finished.
void SettingsPopup::OnPopupEnabled() {
  PopupBase::OnPopupEnabled();
  if (!wantsOpen()) return;  // a close came first: pausing now would freeze a closed popup
  // Reopened while a close was running: the value kept by the first opening stays.
  if (!pausedByThisOpening_) _popupEnabledAtTimeScale = engine::Time::timeScale();
  // While this is set the time scale is already 0. Keeping it again on a reopening would make the
  // next close restore 0 and leave the game standing.
  pausedByThisOpening_ = true;
  engine::Time::SetTimeScale(0);
}

void SettingsPopup::OnPopupDisabled() {
  PopupBase::OnPopupDisabled();
  if (!pausedByThisOpening_) return;
  pausedByThisOpening_ = false;
  engine::Time::SetTimeScale(_popupEnabledAtTimeScale);
}

void SettingsPopup::OnRestartClicked() {
  ClickAndClose();
  ChangeScene(SCENE_NUM::GAME_SCENE);
}

void SettingsPopup::ForFeitGame() {
  // Calling an empty std::function throws, so an unset one is turned away first.
  if (!battleStanding) {
    engine::Log::Error("SettingsPopup: forfeit is offered only in the battle");
    return;
  }
  // One battle is given up once: a second tap while the change runs reports nothing more.
  if (forfeited_) return;
  forfeited_ = true;
  const BattleStanding standing = battleStanding();
  // Indexes count from 0 and reports from 1: world index 0 and wave index 4 give the level "1_5".
  const std::string world = std::to_string(GameManager::LoadedWorldInd + 1);
  const std::string wave = std::to_string(standing.waveInd + 1);
  engine::Reports::Send("analytics", "progression_fail", {{"world", world}, {"wave", wave}});
  engine::Reports::Send("sdk", "game_finish",
                        {{"completion", "false"},
                         {"score", std::to_string(standing.shopCoin)},
                         {"level", world + "_" + wave}});
  // Comes before the scene change, so tweens started by that change are not killed with the rest.
  Tween::KillAll(false);
  // The kept time scale must not come back after the menu has loaded.
  pausedByThisOpening_ = false;
  GameManager::SetPauseStatus(false);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
  ChangeScene(SCENE_NUM::MAIN_MENU);
}
