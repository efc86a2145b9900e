/*
 * Keeps the page in step with selectedWorldId, the state its handlers share. The arrows change it,
 * then SnapToWorld slides the strip and refreshes the label and Play, and UpdateArrows greys out
 * an arrow at the end of the range. Play hands the selection to GameManager::LoadedWorldInd and
 * asks for the game scene.
 */
#include "menu/battle_view/battle_view.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/scenes/transition_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

// Without a GameManager this gives 0, so the first world is selected and playable.
int BattleView::CurrentWorld() {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetPlayerData().currentWorldId : 0;
}

// With 5 pictures and current world 7 this is 7; with current world 2 it is 4.
int BattleView::LastWorld() const {
  return std::max(WorldCount() - 1, CurrentWorld());
}

// With 5 pictures, world 7 shows picture 4. With no pictures the result is -1, which SnapToWorld
// takes as nothing to slide to.
int BattleView::PictureFor(int worldId) const {
  return std::min(worldId, WorldCount() - 1);
}

void BattleView::OnStart() {
  selectedWorldId = CurrentWorld();
  UpdateArrows();
  if (leftArrowButton) leftArrowButton->onClick.AddListener(this, &BattleView::OnLeftArrowClick);
  if (rightArrowButton) rightArrowButton->onClick.AddListener(this, &BattleView::OnRightArrowClick);
  StartCoroutine(DelayedSnapToWorld());
}

engine::Routine BattleView::DelayedSnapToWorld() {
  // The pictures are placed by then.
  co_await engine::WaitForEndOfFrame();
  SnapToWorld(selectedWorldId, true);
}

void BattleView::UpdateArrows() {
  if (leftArrowButton) leftArrowButton->SetInteractable(selectedWorldId > 0);
  if (rightArrowButton) rightArrowButton->SetInteractable(selectedWorldId < LastWorld());
}

void BattleView::OnLeftArrowClick() {
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  if (selectedWorldId > 0) {
    --selectedWorldId;
    SnapToWorld(selectedWorldId, false);
  }
  UpdateArrows();
}

void BattleView::OnRightArrowClick() {
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  if (selectedWorldId < LastWorld()) {
    ++selectedWorldId;
    SnapToWorld(selectedWorldId, false);
  }
  UpdateArrows();
}

// The label and Play follow selectedWorldId, not worldId, so callers set selectedWorldId first. An
// id out of range is logged and changes nothing.
void BattleView::SnapToWorld(int worldId, bool immediate) {
  if (worldId < 0 || worldId > LastWorld()) {
    engine::Log::Error("Invalid world index requested: " + std::to_string(worldId));
    return;
  }
  const int picture = PictureFor(worldId);
  engine::ui::RectTransform* strip = imageContainer.get();
  engine::ui::RectTransform* shown =
      picture >= 0 ? worldImages[static_cast<size_t>(picture)].get() : nullptr;
  if (strip && shown) {
    shown->anchoredPosition();  // placed now, so its local position is current
    const float x = shown->localPosition().x;
    // A slide still running from an earlier press would fight the new one over the strip's
    // position.
    engine::Tween::Kill(strip);
    if (immediate)
      strip->SetAnchoredPosition({-x, strip->anchoredPosition().y});
    else
      engine::ui::UiTween::AnchorPosX(strip, -x, 0.35f).SetEase(engine::Ease::OutCubic);
  }
  SetupWorldNavigation();
}

// With current world 3, selection 3 reads "World: 4" and can be played, while selection 4 turns
// Play off and stops its shine.
void BattleView::SetupWorldNavigation() {
  if (worldText) worldText->SetText("World: " + std::to_string(selectedWorldId + 1));
  if (!playButton) return;
  // Once pressed, Play stays off: the battle is on its way.
  if (playPressed_ || CurrentWorld() < selectedWorldId) {
    playButton->SetInteractable(false);
    if (playButtonShiny) playButtonShiny->Stop();
    return;
  }
  playButton->SetInteractable(true);
  engine::Tween::PunchScale(playButton->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.5f);
  if (playButtonShiny) playButtonShiny->Play();
}

void BattleView::OnPlayButtonPressed() {
  if (playPressed_) return;
  TransitionManager* transition = TransitionManager::GetInstance();
  if (!transition) {
    engine::Log::Error("BattleView: no scene transition; Play does nothing");
    return;
  }
  // Set only once a transition is found, so a press that failed can be repeated.
  playPressed_ = true;
  if (playButton) playButton->SetInteractable(false);
  if (playButtonShiny) playButtonShiny->Stop();
  GameManager::LoadedWorldInd = selectedWorldId;
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  transition->ChangeLevel(SCENE_NUM::GAME_SCENE);
}
