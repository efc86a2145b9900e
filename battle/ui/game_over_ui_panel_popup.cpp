/*
 * Pays the level's reward and plays the reveal, as two separate stages. ShowGameOver stores the
 * result, pays through SetupRewards and opens the view; when the popup is enabled, OnPopupEnabled
 * resets the parts and starts AnimateSequence. The rewards list carries the paid amounts from the
 * first stage to the second, so it must be filled before the popup opens. Row and button tweens
 * run outside the main sequence, and ResetUI stops them by target.
 */
#include "battle/ui/game_over_ui_panel_popup.h"

#include "battle/supply/battle_sounds.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/scenes/transition_manager.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"

using engine::Ease;
namespace Tween = engine::Tween;
namespace UiTween = engine::ui::UiTween;

namespace {
// Matches the two entries SetupRewards puts in the rewards list, and keeps its row loop from
// indexing past them.
constexpr int kPaidRows = 2;

// Gives null when the row has no such child or the child has no text; callers test for it.
engine::ui::Text* NumberText(engine::Transform* row) {
  engine::Transform* number = row->Find("Number");
  return number ? number->GetComponent<engine::ui::Text>() : nullptr;
}
}  // namespace

// The result is stored first because ShowPanels reads it. Each call pays the reward again, so it
// belongs once at the end of a battle.
void GameOverUIPanelPopup::ShowGameOver(bool won, float levelProgress) {
  playerWon = won;
  showing_ = true;
  ResetUI();
  ShowPanels();
  SetupRewards(levelProgress);
  SetView(true, 0.2f, 0.3f, kOpacity);
}

// Held behind the debug setting because it goes through the normal path and really adds coins and
// tokens.
void GameOverUIPanelPopup::TestGameOverWin() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm || !gm->isDebug) {
    engine::Log::Warning("GameOverUIPanelPopup: the test win needs the debug setting");
    return;
  }
  ShowGameOver(true, 1);
}

void GameOverUIPanelPopup::ShowPanels() {
  if (victoryPanel) victoryPanel->SetActive(playerWon);
  if (defeatPanel) defeatPanel->SetActive(!playerWon);
}

void GameOverUIPanelPopup::SetupRewards(float levelProgress) {
  const WorldRewards paid = LevelEndPayout(rewardData.GetWorldReward(GameManager::LoadedWorldInd),
                                           levelProgress, maximumUnfinishedReward);
  if (GameManager* gm = GameManager::GetInstance()) {
    gm->AddCoins(paid.numberOfCoins);
    gm->AddSkillTokens(paid.numberOfSkillToken);
  } else {
    engine::Log::Error("GameOverUIPanelPopup: no game state holder; the reward is not paid");
  }
  // The order must match the rows and rewardSounds, which are read by the same index.
  rewards = {{REWARD_TYPE::COIN, paid.numberOfCoins},
             {REWARD_TYPE::SKILL_TOKEN, paid.numberOfSkillToken}};
  if (!rewardItemsContainer) return;
  // A container with three rows would show 0 and 1 and switch row 2 off.
  for (int i = 0; i < rewardItemsContainer->childCount(); ++i) {
    engine::Transform* row = rewardItemsContainer->GetChild(i);
    row->gameObject()->SetActive(i < kPaidRows);
    if (i >= kPaidRows) continue;
    // The full amount is written here, but ResetUI sets the text back to "0" when the popup is
    // enabled, and RevealRow then counts up to it.
    if (engine::ui::Text* text = NumberText(row))
      text->SetText(std::to_string(rewards[static_cast<size_t>(i)].amount));
  }
}

// The sequence goes first, so none of its callbacks can start new tweens over the reset. The rest
// are killed by target, on the group for alpha and on the transform for scale, since killing one
// target does not cover the other.
void GameOverUIPanelPopup::ResetUI() {
  seq.Kill();
  if (victoryAnim) victoryAnim->StopAnimations();
  for (const auto& image : {victoryImage, defeatImage}) {
    if (!image) continue;
    Tween::Kill(image.get());
    Tween::Kill(image->transform());
    image->alpha = 0;
    image->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  }
  if (lineDivider) {
    Tween::Kill(lineDivider.get());
    lineDivider->alpha = 0;
  }
  if (touchToContinue) {
    Tween::Kill(touchToContinue.get());
    // The button's pulse loops without end, so it has to be stopped here before its scale is
    // restored.
    Tween::Kill(touchToContinue->transform());
    touchToContinue->alpha = 0;
    touchToContinue->transform()->SetLocalScale({1, 1, 1});
  }
  if (continueBtn) continueBtn->SetInteractable(false);
  if (!rewardItemsContainer) return;
  for (int i = 0; i < rewardItemsContainer->childCount(); ++i) {
    engine::Transform* row = rewardItemsContainer->GetChild(i);
    Tween::Kill(row);
    // The row is scaled to zero only when it has a group, because RevealRow brings the scale back
    // only in that case; a row without one would otherwise stay invisible.
    if (auto* group = row->GetComponent<engine::ui::CanvasGroup>()) {
      Tween::Kill(group);
      group->alpha = 0;
      row->SetLocalScale({0, 0, 0});
    }
    if (engine::Transform* icon = row->Find("Icon")) {
      Tween::Kill(icon);
      icon->SetLocalScale({0, 0, 0});
    }
    if (engine::ui::Text* text = NumberText(row)) {
      // Two targets again: the text carries the running count, its transform the bump that
      // follows.
      Tween::Kill(text);
      Tween::Kill(text->transform());
      text->transform()->SetLocalScale({1, 1, 1});
      text->SetText("0");
    }
  }
}

void GameOverUIPanelPopup::OnPopupEnabled() {
  PopupBase::OnPopupEnabled();
  // Repeated here because OnPopupDisabled switches both panels off, so a popup that is enabled
  // again needs the right one back.
  ShowPanels();
  ResetUI();
  AnimateSequence();
}

void GameOverUIPanelPopup::OnPopupDisabled() {
  PopupBase::OnPopupDisabled();
  if (victoryPanel) victoryPanel->SetActive(false);
  if (defeatPanel) defeatPanel->SetActive(false);
}

// On game time, which runs at time scale 1 here: the battle unpaused before the popup opened.
// Win: image 0.04-0.44 s, divider 0.78-0.98 s, rows at 1.13 and 1.63 s, continue at 2.43 s;
// a loss's shorter image scale moves the rest 0.04 s earlier.
void GameOverUIPanelPopup::AnimateSequence() {
  seq.Kill();
  seq = Tween::Sequence();
  seq.SetTarget(this);
  seq.AppendInterval(0.04f);
  engine::ui::CanvasGroup* image = playerWon ? victoryImage.get() : defeatImage.get();
  if (image) {
    seq.Append(UiTween::Fade(image, 1, 0.4f));
    // Joined to the fade, so both start together. The fade's 0.4 s sets the length of the step for
    // either result.
    seq.Join(Tween::Scale(image->transform(), 1.0f, playerWon ? 0.4f : 0.3f)
                 .SetEase(Ease::OutElastic, 0.7f));
  } else {
    seq.AppendInterval(playerWon ? 0.4f : 0.3f);
  }
  if (playerWon) {
    // This wait exists only for a win, and accounts for the 0.04 s between the two timelines: the
    // divider starts at 0.78 s for a win and 0.74 s for a loss.
    seq.AppendInterval(0.04f);
    seq.AppendCallback([this] {
      if (victoryAnim) victoryAnim->Animate();
    });
  }
  seq.AppendInterval(0.3f);
  // The wait that stands in for an absent divider has the same length, so the later steps keep
  // their times.
  if (lineDivider)
    seq.Append(UiTween::Fade(lineDivider.get(), 1, 0.2f));
  else
    seq.AppendInterval(0.2f);
  seq.AppendInterval(0.15f);
  for (size_t i = 0; i < rewards.size(); ++i) {
    const int index = static_cast<int>(i);
    const int amount = rewards[i].amount;
    seq.AppendCallback([this, index, amount] { RevealRow(index, amount); });
    // Rows start 0.5 s apart although a count ends 0.85 s after its row appears, so neighbours
    // overlap: on a win row 0 counts until 1.98 s while row 1 starts at 1.63 s.
    seq.AppendInterval(0.5f);
  }
  if (touchToContinue)
    seq.Append(UiTween::Fade(touchToContinue.get(), 1, 0.3f));
  else
    seq.AppendInterval(0.3f);
  // The endless pulse is a tween of its own because the sequence could not finish with it inside.
  seq.AppendCallback([this] {
    if (touchToContinue)
      Tween::Scale(touchToContinue->transform(), 1.08f, 0.6f)
          .SetEase(Ease::InOutQuad)
          .SetLoops(-1, engine::LoopType::Yoyo);
    if (continueBtn) continueBtn->SetInteractable(true);
  });
  BattleSounds::Play(playerWon ? Sound::LevelWin : Sound::LevelLost);
  if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
}

void GameOverUIPanelPopup::RevealRow(int index, int amount) {
  // There may be more rewards than rows; the extra ones are skipped, though their time in the
  // sequence still passes.
  if (!rewardItemsContainer || index >= rewardItemsContainer->childCount()) return;
  engine::Transform* row = rewardItemsContainer->GetChild(index);
  if (auto* group = row->GetComponent<engine::ui::CanvasGroup>()) {
    UiTween::Fade(group, 1, 0.25f).SetUpdate(true);
    Tween::Scale(row, 1.0f, 0.25f).SetEase(Ease::OutBack, 1.7f);
  }
  if (engine::Transform* icon = row->Find("Icon")) {
    // Rewards beyond the end of the sound list use the coin sound.
    const Sound sound = static_cast<size_t>(index) < rewardSounds.size()
                            ? rewardSounds[static_cast<size_t>(index)]
                            : Sound::CoinAdd;
    Tween::Scale(icon, 0.65f, 0.2f)
        .SetEase(Ease::OutElastic, 0.6f)
        .SetDelay(0.05f)
        .OnStart([sound] { BattleSounds::Play(sound); });
  }
  if (engine::ui::Text* text = NumberText(row)) {
    // The count can outlive the text, so its callbacks test this reference. Setting the text as
    // the target lets ResetUI find the count.
    engine::Ref<engine::ui::Text> ref = text;
    Tween::Value<int>(0, amount, 0.6f,
                      [ref](int v) {
                        if (ref) ref->SetText(std::to_string(v));
                      })
        .SetTarget(text)
        .SetDelay(0.25f)
        .OnComplete([ref] {
          if (!ref) return;
          engine::Transform* t = ref->transform();
          // Scales up to 1.25 and back in 0.22 s. It is targeted at the transform so ResetUI can
          // stop it midway and set the scale to 1.
          Tween::Sequence()
              .Append(Tween::Scale(t, 1.25f, 0.12f).SetEase(Ease::OutBack, 2.0f))
              .Append(Tween::Scale(t, 1.0f, 0.1f).SetEase(Ease::InQuad))
              .SetTarget(t);
        });
  }
}

void GameOverUIPanelPopup::OnClickContinue() {
  // Disabled before anything else so a second tap cannot ask for another scene change.
  if (continueBtn) continueBtn->SetInteractable(false);
  if (touchToContinue) Tween::Kill(touchToContinue->transform());
  if (TransitionManager* transition = TransitionManager::GetInstance()) {
    transition->ChangeLevel(SCENE_NUM::MAIN_MENU);
    return;
  }
  engine::Log::Error("GameOverUIPanelPopup: no transition manager; loading the menu directly");
  engine::SceneManager::Current().LoadScene(static_cast<int>(SCENE_NUM::MAIN_MENU));
}
