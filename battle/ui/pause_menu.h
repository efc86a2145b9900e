#pragma once
// The battle's pause view: it pauses the game while shown and offers the sound-effect and
// haptic switches. Nothing opens it yet; battle controls may bind to its click handlers.
#include "engine/scene/object.h"
#include "toolkit/tools/ui_toggle.h"
#include "toolkit/tools/ui_view.h"

class PauseMenu : public Tools::UIView {
 public:
  engine::Ref<Tools::UIToggle> sfxToggle;     // may be absent
  engine::Ref<Tools::UIToggle> hapticToggle;  // may be absent

  // Pauses, shows the view and sets both switches from the saved preferences, silently.
  void Show() override;
  // Unpauses, then hides the view.
  void Hide(bool animate) override;

  void OnClickResume() { Hide(true); }
  // Closes the view at once; it does not leave the battle.
  void OnClickBackToMenu() { Hide(false); }
  void OnClickSoundToggle(bool isOn);
  void OnClickHapticToggle(bool isOn);
};
