/*
 * Runs the battle's UI from level load to battle end. Start loads the template for the current
 * world and leaves the battle paused. The fence's death or a call to LevelComplete then ends it:
 * the status changes at once and the game-over popup follows after a delay. In between, the class
 * keeps the shop coin total, hides its listed objects while the shop is open and forwards requests
 * to the panels. The event handlers set up in RegisterWithUiManager are removed in OnDestroy.
 */
#include "battle/ui/gameplay_ui_controller.h"

#include "battle/enemies/fence.h"
#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/shop/missing_item_warning_popup.h"
#include "battle/ui/boss_incoming_ui_panel.h"
#include "battle/ui/fusion_ui_manager.h"
#include "battle/ui/game_over_ui_panel_popup.h"
#include "battle/ui/ui_parts.h"
#include "battle/waves/wave_manager.h"
#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "core/ui/ui_manager.h"
#include "engine/base/log.h"
#include "engine/services/reports.h"
#include "engine/tween/tween.h"

using engine::Ease;
namespace Tween = engine::Tween;

// The cast gives null when the manager's controller is of another kind, and the scene search takes
// over.
GameplayUiController* GameplayUiController::Current() {
  if (UiManager* m = UiManager::GetInstance())
    if (auto* ui = dynamic_cast<GameplayUiController*>(m->GetUiController())) return ui;
  return engine::FindObjectOfType<GameplayUiController>(true);
}

int GameplayUiController::TemplateIndexFor(int worldInd, int templateCount) {
  if (templateCount <= 0) return -1;
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again. With 3 templates, world 7 gives 1, and world -1 gives (-1 + 3) % 3 = 2.
  return ((worldInd % templateCount) + templateCount) % templateCount;
}

void GameplayUiController::RegisterWithUiManager() {
  UiController::RegisterWithUiManager();
  // The callbacks capture this object, so the returned handles are kept for OnDestroy to remove
  // them.
  fenceSub_ = Fence::OnDeath.Add([this] { LevelFailed(); }, lifeFlag());
  appearedSub_ = InGameShop::OnShopAppeared.Add([this] { ShowShopRelatedUi(false); }, lifeFlag());
  closedSub_ = InGameShop::OnShopClosed.Add([this] { ShowShopRelatedUi(true); }, lifeFlag());
}

void GameplayUiController::OnDestroy() {
  Fence::OnDeath.Remove(fenceSub_);
  InGameShop::OnShopAppeared.Remove(appearedSub_);
  InGameShop::OnShopClosed.Remove(closedSub_);
}

void GameplayUiController::Start() {
  LoadLevel();
}

void GameplayUiController::LoadLevel() {
  if (levelHolderT) {
    // Goes from the last child to the first, so a removal cannot shift the children still to be
    // visited.
    for (int i = levelHolderT->childCount() - 1; i >= 0; --i)
      engine::Destroy(levelHolderT->GetChild(i)->gameObject());
  }
  int index =
      TemplateIndexFor(GameManager::LoadedWorldInd, static_cast<int>(levelTemplates.size()));
  if (index < 0) {
    engine::Log::Error("GameplayUiController: no level templates; the battle has no level");
  } else {
    engine::GameObject* level = engine::Instantiate(levelTemplates[index], levelHolderT.get());
    levelController_ = level->GetComponent<LevelController>();
    if (!levelController_)
      engine::Log::Error("GameplayUiController: level template " + levelTemplates[index].name() +
                         " has no LevelController");
  }
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Paused);
  // Adding zero leaves the total alone but draws it and notifies the listeners once.
  AddShopCoin(0);
}

// The total changes before the display and the event, so a listener that reads it sees the new
// value. Adding 20 to 30 counts the display from 30 to 50, while the event carries 20.
void GameplayUiController::AddShopCoin(int amount) {
  int old = shopCoin_;
  shopCoin_ += amount;
  UpdateShopCoinUi(true, old, 0, 0);
  OnShopCoinAdded.Invoke(amount);
}

void GameplayUiController::UpdateShopCoinUi(bool animate, int amountAnimationStartFrom,
                                            int useExtraAsAvailableCurrency, float animationDelay) {
  // The extra amount affects only what is displayed: a total of 50 with 10 extra shows 60 and
  // shopCoin_ stays 50.
  const int shown = shopCoin_ + useExtraAsAvailableCurrency;
  if (!animate) {
    if (coinTxt) coinTxt->SetText(Statics::FormatNumber(shown));
    return;
  }
  BattleUi::CountCoins(this, coinTxt.get(), coinIconT.get(), amountAnimationStartFrom, shown,
                       animationDelay);
}

void GameplayUiController::LevelComplete() {
  // This test, shared with LevelFailed, makes the first result final. The status is set right
  // after it and not in the delayed step, so a fence that falls during the wait cannot turn a win
  // into a loss.
  if (GameManager::CurrentGameplayStatus() == GameplayStatus::NotPlaying) return;
  GameManager::SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
  levelResult = LevelResult::Won;
  ++battlesEnded;
  if (GameManager* gm = GameManager::GetInstance()) gm->OnLevelComplete();
  // Timed on the real clock, so a paused game does not hold the popup back.
  Invoke(
      "LevelEnd", kLevelEndDelay,
      [this] {
        // The popup's reveal runs on game time, so the pause has to be lifted before it opens.
        GameManager::SetPauseStatus(false);
        ++levelEnd.shown;
        levelEnd.won = true;
        levelEnd.levelProgress = 1;
        if (gameOverUIPanelPopup) gameOverUIPanelPopup->ShowGameOver(true, 1);
      },
      engine::Clock::Real);
}

void GameplayUiController::LevelFailed() {
  if (GameManager::CurrentGameplayStatus() == GameplayStatus::NotPlaying) return;
  GameManager::SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
  levelResult = LevelResult::Lost;
  ++battlesEnded;
  Invoke(
      "LevelEnd", kLevelEndDelay,
      [this] {
        GameManager::SetPauseStatus(false);
        ++levelEnd.shown;
        levelEnd.won = false;
        WaveManager* waves = WaveManager::Get();
        // Progress is read when the popup is due, after the delay, and counts as 0 without a wave
        // manager.
        levelEnd.levelProgress = waves ? waves->GetWorldProgress() : 0;
        if (gameOverUIPanelPopup) gameOverUIPanelPopup->ShowGameOver(false, levelEnd.levelProgress);
      },
      engine::Clock::Real);
  // Indexes start at 0 and reports at 1: world index 2 with wave index 6 is sent as level "3_7".
  // Without a wave manager the wave is reported as 1. The reports go out at once, ahead of the
  // popup.
  const int world = GameManager::LoadedWorldInd + 1;
  const int wave = (WaveManager::Get() ? WaveManager::Get()->CurrentWaveInd() : 0) + 1;
  ++levelEnd.failureReports;
  engine::Reports::Send("analytics", "progression_fail",
                        {{"world", std::to_string(world)}, {"wave", std::to_string(wave)}});
  engine::Reports::Send("sdk", "game_finish",
                        {{"completion", "false"},
                         {"score", std::to_string(shopCoin_)},
                         {"level", std::to_string(world) + "_" + std::to_string(wave)}});
}

void GameplayUiController::ShowIncomingBoss() {
  if (bossIncomingUiPanel) bossIncomingUiPanel->ShowIncomingBoss();
}

void GameplayUiController::ShowFusionPanel(UNIT_TYPE unitType, engine::Vector3 screenPos) {
  // Counts requests, so it rises even when there is no overlay to play.
  ++fusionPanelsShown;
  if (fusionUIManager) fusionUIManager->ShowFusion(unitType, screenPos);
}

void GameplayUiController::ShowMissingItemWarningPopup(const std::string& missingItemStr,
                                                       std::function<void()> onClickYes) {
  if (missingItemWarningPopup) {
    missingItemWarningPopup->ShowWarning(missingItemStr, std::move(onClickYes));
    return;
  }
  // A scene built without the popup cannot ask: the answer is yes.
  engine::Log::Error("GameplayUiController: no missing-item warning popup; going on without " +
                     missingItemStr);
  // Calling an empty std::function throws, hence the test.
  if (onClickYes) onClickYes();
}

// Hidden objects shrink to zero scale and stay active. The tweens ignore the time scale, so they
// finish even while the game is paused.
void GameplayUiController::ShowShopRelatedUi(bool show) {
  for (auto& t : objectsToBeHiddenOnShopAppeared) {
    if (!t) continue;
    Tween::Scale(t.get(), show ? 1.0f : 0.0f, 0.2f)
        .SetEase(show ? Ease::OutBack : Ease::InBack)
        .SetUpdate(true);
  }
}
