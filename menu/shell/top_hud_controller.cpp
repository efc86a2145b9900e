/*
 * Keeps the coin and skill-token texts in step with GameManager's balances. Enabling the bar
 * writes both texts and subscribes to the two change events; disabling it removes the same
 * handlers, so every Add here needs its matching Remove. The handlers read the balance anew on
 * each update and use the event's amount at most to find where the coin count starts.
 */
#include "menu/shell/top_hud_controller.h"

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "core/ui/settings_popup.h"
#include "core/ui/ui_manager.h"
#include "engine/tween/tween.h"
#include "menu/shell/main_menu_ui_controller.h"

namespace {

int Coins() {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetCurrentCoinAmount() : 0;
}

}  // namespace

void TopHudController::OnEnable() {
  UpdateCoinUi(0);
  UpdateSkillTokenAmount(0);
  // UpdateCoinUi is overloaded, so the cast picks the one-argument form; Remove has to name the
  // same one.
  GameManager::OnUpdateCoin.Add(
      this, static_cast<void (TopHudController::*)(int)>(&TopHudController::UpdateCoinUi));
  GameManager::OnUpdateSkillToken.Add(this, &TopHudController::UpdateSkillTokenAmount);
}

void TopHudController::OnDisable() {
  GameManager::OnUpdateCoin.Remove(
      this, static_cast<void (TopHudController::*)(int)>(&TopHudController::UpdateCoinUi));
  GameManager::OnUpdateSkillToken.Remove(this, &TopHudController::UpdateSkillTokenAmount);
}

void TopHudController::UpdateCoinUi(int newlyAddedAmount) {
  // Expects the balance to hold the change already: with 150 coins after a gain of 50, the count
  // runs from 100 to 150.
  UpdateCoinUi(true, Coins() - newlyAddedAmount, 0, 0);
}

void TopHudController::UpdateCoinUi(bool animate, int amountAnimationStartFrom,
                                    int useExtraAsAvailableCurrency, float animationDelay) {
  const int target = Coins() + useExtraAsAvailableCurrency;
  if (!coinTxt) return;
  if (!animate) {
    coinTxt->SetText(Statics::FormatNumber(target));
    return;
  }
  // The count runs on after this call returns, so its callback keeps a Ref and tests it before
  // each write.
  engine::Ref<engine::ui::Text> text = coinTxt;
  engine::Tween::Value<int>(amountAnimationStartFrom, target, 0.5f,
                            [text](int v) {
                              if (text) text->SetText(Statics::FormatNumber(v));
                            })
      .SetDelay(animationDelay)
      .SetTarget(coinTxt.get());
  if (coinIconT) {
    // Ends a punch still running, so that quick gains don't start a new one from an enlarged icon.
    engine::Tween::Complete(coinIconT.get());
    engine::Tween::PunchScale(coinIconT.get(), {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1)
        .SetEase(engine::Ease::Linear)
        .SetDelay(animationDelay);
  }
  engine::Transform* textT = coinTxt->transform();
  engine::Tween::Complete(textT);
  engine::Tween::PunchScale(textT, {0.5f, 0.5f, 0.5f}, 0.5f, 1, 1)
      .SetEase(engine::Ease::InExpo)
      .SetDelay(animationDelay);
}

void TopHudController::UpdateSkillTokenAmount(int) {
  if (!skillTokenAmountText) return;
  GameManager* gm = GameManager::GetInstance();
  skillTokenAmountText->SetText(Statics::FormatNumber(gm ? gm->GetCurrentSkillTokenAmount() : 0));
  engine::Tween::PunchScale(skillTokenAmountText->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.5f);
}

void TopHudController::SettingsButtonPressed(engine::Transform* buttonTransform) {
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  if (buttonTransform)
    engine::Tween::PunchScale(buttonTransform, {0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.5f);
  UiManager* ui = UiManager::GetInstance();
  auto* root = ui ? dynamic_cast<MainMenuUiController*>(ui->GetUiController()) : nullptr;
  // Outside the main menu's root the press still clicks and punches but opens nothing.
  if (root && root->SettingsPopup()) root->SettingsPopup()->SetView(true);
}
