#pragma once
// The boss warning: a tinted screen that blinks twice while the warning's pieces show, a shake
// of the battle camera, the warning sound and a haptic. All on game time.
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_image.h"

class BossIncomingUiPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> backgroundImage;
  float blinkAlpha = 0.15f;
  float blinkDuration = 0.5f;
  int blinkCount = 2;
  float shakeDuration = 0.5f;
  float shakeStrength = 0.5f;
  int vibrato = 10;
  float randomness = 90;
  std::vector<engine::Ref<engine::GameObject>> elements;
  engine::TweenHandle blinkTween;

  // A warning during a running one restarts the blink.
  void ShowIncomingBoss();

 private:
  void SetElements(bool on);
};

// The panel over the whole of `canvas`: a red tint and a warning sign with "Boss incoming!".
BossIncomingUiPanel* BuildBossIncomingPanel(engine::Transform* canvas);
