/*
 * Shows a boss warning by running a fade on the tint, with the sound, haptic and camera shake
 * started beside it. The fade is also the timer: its completion hides the warning's pieces. The
 * builder leaves the panel unseen, with a clear tint and an inactive banner, until
 * ShowIncomingBoss is called.
 */
#include "battle/ui/boss_incoming_ui_panel.h"

#include "battle/supply/battle_sounds.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/ui/ui_parts.h"
#include "core/haptics/vibration_manager.h"
#include "core/ui/ui_builders.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace Tween = engine::Tween;

void BossIncomingUiPanel::SetElements(bool on) {
  for (const auto& element : elements)
    if (element) element->SetActive(on);
}

void BossIncomingUiPanel::ShowIncomingBoss() {
  gameObject()->SetActive(true);
  BattleSounds::Play(Sound::BossIncoming);
  if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
  SetElements(true);

  // Two fades would otherwise drive the same alpha, and the end of the older one would hide the
  // pieces of the new warning too early.
  blinkTween.Kill();
  if (backgroundImage) {
    // The callback holds a checked reference, so a fade that ends after the panel is gone does
    // nothing.
    engine::Ref<BossIncomingUiPanel> self(this);
    // A blink is two loops, one there and one back. The defaults give 4 loops of 0.5 s, so the
    // pieces show for 2 s.
    blinkTween = engine::ui::UiTween::Fade(backgroundImage.get(), blinkAlpha, blinkDuration)
                     .SetLoops(2 * blinkCount, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::InOutSine)
                     .OnComplete([self] {
                       if (!self) return;
                       // Set outright because a warning restarted in mid-fade begins from a partly
                       // visible tint, and the yoyo would return to that.
                       if (self->backgroundImage) self->backgroundImage->SetAlpha(0);
                       self->SetElements(false);
                     });
  } else {
    SetElements(false);
  }

  GameplayUiController* ui = GameplayUiController::Current();
  // The shake needs the battle's camera; without it the rest of the warning still runs.
  if (ui && ui->MainCam) {
    Tween::ShakePosition(ui->MainCam->transform(), shakeDuration, shakeStrength,
                         {vibrato, randomness, false, true});
  }
}

BossIncomingUiPanel* BuildBossIncomingPanel(engine::Transform* canvas) {
  engine::ui::RectTransform* root = MakeStretchedRect("BossIncomingUiPanel", canvas);
  auto* panel = root->gameObject()->AddComponent<BossIncomingUiPanel>();
  engine::ui::RectTransform* tint = MakeStretchedRect("Background", root);
  engine::ui::Image* background =
      BattleUi::Panel(tint, "white", engine::Color::FromBytes(229, 57, 53));
  // The tint covers the whole canvas even when clear, so it must not catch taps meant for what
  // lies below.
  background->raycastTarget = false;
  background->SetAlpha(0);
  panel->backgroundImage = background;

  engine::ui::RectTransform* banner = BattleUi::Rect("Banner", root, {0, 380}, {1000, 260});
  BattleUi::Panel(banner, "ui_panel", engine::Color(0.15f, 0.05f, 0.05f, 0.85f))->raycastTarget =
      false;
  engine::ui::RectTransform* sign = BattleUi::Rect("Icon", banner, {110, 0}, {170, 170}, {0, 0.5f});
  BattleUi::Panel(sign, "icon_warning", engine::Color::white())->raycastTarget = false;
  engine::ui::RectTransform* words = BattleUi::Rect("Text", banner, {90, 0}, {760, 200});
  BattleUi::Label(words, "Boss incoming!", 92, engine::Color::FromBytes(255, 213, 79), true);
  banner->gameObject()->SetActive(false);
  // The banner alone is listed, since its icon and text are its children and are shown and hidden
  // with it.
  panel->elements.push_back(banner->gameObject());
  return panel;
}
