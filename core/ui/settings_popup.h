#pragma once
// The modal settings panel of both scenes: switches for sound effects, music and haptics, each
// saved to the preference record and applied at once; the game's time stands still while it is
// open. In the battle it also restarts the battle or forfeits it.
#include <functional>
#include <string>

#include "core/ui/popup_base.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"

class AudioManager;
class VibrationManager;

class SettingsPopup : public PopupBase {
 public:
  // Where the battle stands, for the forfeit's reports. Set by the battle scene; without it the
  // popup offers no forfeit.
  struct BattleStanding {
    int waveInd = 0;
    int shopCoin = 0;
  };
  std::function<BattleStanding()> battleStanding;

  std::string toggleOnSprite = "icon_check";
  std::string toggleOffSprite = "icon_cross";
  engine::Ref<engine::ui::Slider> soundSlider, musicSlider, hepticSlider;
  engine::Ref<engine::ui::Image> soundImg, musicImg, hepticImg;

  void SoundButtonPressed();
  void MusicButtonPressed();
  void HepticButtonPressed();

  void CloseButtonPressed() { ClickAndClose(); }
  void DisableView() { ClickAndClose(); }
  void OnResumeClicked() { ClickAndClose(); }
  void OnMainMenuClicked() { ClickAndClose(); }
  void OnSkipClicked() { ClickAndClose(); }
  void OnRestartClicked();
  void ForFeitGame();
  void ShowSettingsPanel() { SetView(true); }

  void Start() override;
  void OnPopupEnabled() override;
  void OnPopupDisabled() override;

  // The time scale this opening found; restored when the popup has closed.
  float popupEnabledAtTimeScale() const { return _popupEnabledAtTimeScale; }

 private:
  enum class Switch { Sound, Music, Haptics };
  void Toggle(Switch which);
  void ShowSwitch(Switch which, bool on, bool animate);
  void ClickAndClose();
  AudioManager* Audio();
  VibrationManager* Haptics();

  engine::Ref<AudioManager> audioManager;
  VibrationManager* vibrationManager = nullptr;
  // 1 until an opening has finished, so a close that ends before any opening did never freezes
  // the game; restored only when this opening's hook ran.
  float _popupEnabledAtTimeScale = 1;
  bool pausedByThisOpening_ = false;
  bool forfeited_ = false;
};
