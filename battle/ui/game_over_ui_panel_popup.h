#pragma once
// The level-end popup: a victory or defeat panel that pays the level's coins and skill tokens
// as it opens, then reveals them row by row; its continue button, usable once the reveal has
// ended, goes back to the main menu.
#include <vector>

#include "battle/ui/level_end_animations.h"
#include "battle/ui/reward_data.h"
#include "core/types/game_types.h"
#include "core/ui/popup_base.h"
#include "engine/tween/sequence_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

class GameOverUIPanelPopup : public PopupBase {
 public:
  static constexpr float kOpacity = 0.93f;

  // Scene references.
  engine::Ref<engine::GameObject> victoryPanel, defeatPanel;
  engine::Ref<engine::ui::CanvasGroup> victoryImage, defeatImage, lineDivider, touchToContinue;
  engine::Ref<AnimateVictory> victoryAnim;  // may be absent
  engine::Ref<engine::ui::Button> continueBtn;
  engine::Ref<engine::Transform> rewardItemsContainer;
  RewardDataObject rewardData;

  bool playerWon = true;
  float maximumUnfinishedReward = 0.8f;
  std::vector<Sound> rewardSounds{Sound::CoinAdd, Sound::GemAdd};
  std::vector<LevelEndMathRewardData> rewards;  // the rows of the last payout

  void ShowGameOver(bool won, float levelProgress);
  void OnClickContinue();
  // Shows the win popup with progress 1 (pays a win): only with the debug setting on.
  void TestGameOverWin();
  bool IsShowing() const { return showing_; }

  void OnPopupEnabled() override;
  void OnPopupDisabled() override;

 private:
  void SetupRewards(float levelProgress);
  void ResetUI();
  void ShowPanels();
  void AnimateSequence();
  void RevealRow(int index, int amount);
  engine::SequenceHandle seq;
  bool showing_ = false;
};
