/*
 * Takes one mission from its start on the manager's widgets to the hand-over to the next.
 * OnMissionStart fills the button and listens to it; OnMissionEnd stores the end flag, shows the
 * finished look and starts a timed chain of two routines that collects and then calls the
 * manager's EndMission. The widgets belong to the manager and serve every mission in turn, so a
 * start or end has to rewrite the sprites, texts and slider and drop its listeners. Progress is
 * only read from the store here, never written.
 */
#include "menu/missions/mission.h"

#include <string>

#include "core/haptics/vibration_manager.h"
#include "engine/base/random.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "menu/missions/mission_manager.h"

using engine::PreferenceStore;

namespace {
// "{0} / {1}"
std::string CounterText(int progress, int max) {
  return std::to_string(progress) + " / " + std::to_string(max);
}
}  // namespace

bool Mission::IsMissionEnded() const {
  return PreferenceStore::GetInt(EndKey(), 0) == 1;
}

int Mission::GetMissionProgress() const {
  return PreferenceStore::GetInt(ProgressKey(), 0);
}

float Mission::CollectDelay(int rewardAmount) {
  // The formula would give 0.75 s for zero, so no reward has its own, longer wait.
  if (rewardAmount == 0) return 1;
  // The division is done in integers before the cast: 45 gives 2 + 5 = 7, so 0.7 + 0.75 = 1.45 s.
  // The wait does not grow steadily with the reward: 19 takes 2.65 s but 20 only 0.85 s.
  return static_cast<float>(rewardAmount / 20 + rewardAmount % 20) * 0.1f + 0.75f;
}

void Mission::OnEnable() {
  CallMissionEnd = [this] { OnMissionEnd(); };
  CallMissionEndButtonClick = [this] { OnMissionButtonEndClick(); };
}

void Mission::OnDisable() {
  CallMissionEnd = nullptr;
  CallMissionEndButtonClick = nullptr;
}

void Mission::OnMissionStart() {
  isFocusing = false;
  MissionManager* manager = MissionManager::instance.get();
  if (!manager) return;
  // The end flag is stored well before the manager's index advances, so a session closed in
  // between comes back to a mission that has already ended. Replaying the end runs the collection
  // again and moves the list on; otherwise the player would be stuck on it.
  if (IsMissionEnded()) {
    manager->ShowMissionButton();
    OnMissionEnd();
    return;
  }
  ShowArrow();
  currentProgress = GetMissionProgress();
  UpdateText();
  manager->SetButtonShine(false);
  manager->ShowMissionButton();
  AddButtonListeners();
}

void Mission::AddButtonListeners() {
  // Dropping the old subscriptions first keeps it to one listener per button when a mission is
  // started twice.
  RemoveButtonListeners();
  MissionManager* manager = MissionManager::instance.get();
  auto listen = [this](engine::ui::Button* button) -> engine::SubscriptionId {
    // Zero stands for no subscription, and RemoveButtonListeners skips it.
    if (!button) return 0;
    return button->onClick.AddListener([this] { OnMissionButtonHighlighterClick(); }, lifeFlag());
  };
  missionButtonListener = listen(manager->missionButton.get());
  compassButtonListener = listen(manager->compassButton.get());
}

void Mission::RemoveButtonListeners() {
  MissionManager* manager = MissionManager::instance.get();
  if (manager && manager->missionButton && missionButtonListener) {
    manager->missionButton->onClick.RemoveListener(missionButtonListener);
  }
  if (manager && manager->compassButton && compassButtonListener) {
    manager->compassButton->onClick.RemoveListener(compassButtonListener);
  }
  // Cleared even when the manager or a button is gone, so a second call finds nothing to remove.
  missionButtonListener = compassButtonListener = 0;
}

void Mission::ShowArrow() {
  MissionManager* manager = MissionManager::instance.get();
  // Stops a bob still looping from an earlier PositionArrow. The new sequence has no steps yet, so
  // the arrow stands still until it is positioned.
  arrowSeq.Kill();
  arrowSeq = engine::Tween::Sequence();
  if (manager && manager->arrow) {
    arrowSeq.SetTarget(manager->arrow->transform());
    manager->arrow->SetActive(true);
  }
}

void Mission::PositionArrow(engine::Vector3 position, float yPosMin, float yPosMax) {
  MissionManager* manager = MissionManager::instance.get();
  if (!manager || !manager->arrow) return;
  engine::Transform* t = manager->arrow->transform();
  t->SetPosition(position);
  arrowSeq.Kill();
  arrowSeq = engine::Tween::Sequence();
  // The upper turn lies 1.5 above yPosMax: with 2 and 3 the arrow rises to 4.5 and sinks to 2. One
  // cycle takes 0.5 + 0.025 + 0.5 + 0.025 = 1.05 s.
  arrowSeq.Append(engine::Tween::MoveY(t, yPosMax + 1.5f, 0.5f).SetEase(engine::Ease::InOutSine))
      .AppendInterval(0.025f)
      .Append(engine::Tween::MoveY(t, yPosMin, 0.5f).SetEase(engine::Ease::InOutSine))
      .AppendInterval(0.025f);
  // Loops without end, so it runs until arrowSeq is killed, as OnMissionEnd does.
  arrowSeq.SetLoops(-1);
}

void Mission::UpdateText() {
  MissionManager* manager = MissionManager::instance.get();
  if (!manager) return;
  if (manager->missionText) manager->missionText->SetText(missionString);
  if (manager->missionButton) {
    // The button's target graphic need not be an image; another kind is left as it is.
    if (auto* image =
            dynamic_cast<engine::ui::Image*>(manager->missionButton->targetGraphic.get())) {
      image->SetSprite(manager->missionActiveImg);
    }
  }
  if (manager->missionIconBg) manager->missionIconBg->SetSprite(manager->missionActiveIconBg);
  if (manager->progressSlider) {
    // The range comes before the value, so the value is set against this mission's maximum and not
    // the previous one's.
    manager->progressSlider->SetMaxValue(static_cast<float>(progressMaxValue));
    manager->progressSlider->SetValueWithoutNotify(static_cast<float>(currentProgress));
  }
  if (manager->missionProgressText) {
    manager->missionProgressText->SetText(CounterText(currentProgress, progressMaxValue));
  }
}

void Mission::OnMissionEnd() {
  RemoveButtonListeners();
  MissionManager* manager = MissionManager::instance.get();
  if (manager) {
    if (manager->missionButton) {
      if (auto* image =
              dynamic_cast<engine::ui::Image*>(manager->missionButton->targetGraphic.get())) {
        image->SetSprite(manager->missionEndImg);
      }
    }
    if (manager->missionIconBg) manager->missionIconBg->SetSprite(manager->missionDoneIconBg);
    if (manager->missionText) manager->missionText->SetText("Mission Complete");
    if (manager->missionProgressText) {
      // Shows the full count whatever currentProgress holds: a maximum of 5 reads "5 / 5".
      manager->missionProgressText->SetText(CounterText(progressMaxValue, progressMaxValue));
    }
    if (manager->progressSlider) {
      manager->progressSlider->SetMaxValue(static_cast<float>(progressMaxValue));
      manager->progressSlider->SetValueWithoutNotify(static_cast<float>(progressMaxValue));
    }
    manager->SetButtonShine(true);
  }
  // Stored before the collection waits begin, so the end survives a quit during them.
  PreferenceStore::SetInt(EndKey(), 1);
  arrowSeq.Kill();
  if (manager && manager->arrow) manager->arrow->SetActive(false);
  StartCoroutine(WaitThenCollect());
}

engine::Routine Mission::WaitThenCollect() {
  co_await engine::WaitForSeconds(waitTime);
  // Collection needs no press: the timer calls the same virtual handler, so an override of it also
  // runs here.
  OnMissionButtonEndClick();
}

void Mission::OnMissionButtonEndClick() {
  // Resets only the copy in memory; the stored progress stays.
  currentProgress = 0;
  if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
  MissionManager* manager = MissionManager::instance.get();
  if (manager) {
    manager->SetButtonShine(false);
    manager->ShowParticle();
    manager->HideMissionButton();
  }
  StartCoroutine(CollectThenMoveOn(CollectDelay(rewardAmount)));
}

engine::Routine Mission::CollectThenMoveOn(float delay) {
  MissionManager* manager = MissionManager::instance.get();
  // The looping hint would fade the hand back in, so it is stopped before the quick fade-out.
  handSeq.Kill();
  if (manager && manager->handSpriteRenderer) {
    engine::ui::UiTween::Fade(manager->handSpriteRenderer.get(), 0, 0.01f);
  }
  co_await engine::WaitForSeconds(delay);
  // Added once, however many ids the list holds. A reward of 45 then takes 0.75 + 1.45 + 0.1 = 2.3
  // s from the end to the next mission.
  if (!dependendBuildingIds.empty()) co_await engine::WaitForSeconds(0.1f);
  // Looked up again because the manager found before the waits may be gone by now.
  if (MissionManager* now = MissionManager::instance.get()) now->EndMission();
}

void Mission::Update() {
  if (!canShowHand) return;
  elapsedTimeMissionEnd += engine::Time::deltaTime();
  if (elapsedTimeMissionEnd < handShowWaitTime) return;
  // Disarms the timer, so one setting of the flag starts the hint once, after handShowWaitTime.
  canShowHand = false;
  elapsedTimeMissionEnd = 0;
  StartHandHint();
}

void Mission::StartHandHint() {
  MissionManager* manager = MissionManager::instance.get();
  if (!manager || !manager->handSpriteRenderer) return;
  engine::ui::Image* hand = manager->handSpriteRenderer.get();
  handSeq.Kill();
  handSeq = engine::Tween::Sequence();
  // The random pause is drawn once, when the sequence is built, so its loops share one length
  // between 3.5 and 4.5 s.
  handSeq.Append(engine::ui::UiTween::Fade(hand, 1, 0.25f))
      .AppendInterval(2)
      .Append(engine::ui::UiTween::Fade(hand, 0, 0.25f))
      .AppendInterval(engine::Random::Range(1.0f, 2.0f));
  handSeq.SetTarget(hand).SetLoops(-1);
}

void Mission::FocusOnCurrentMissionArea(engine::Transform*) {
  if (!isFocusing) isFocusing = true;
}

void Mission::FocusOnMultipleObjects(const std::vector<engine::Transform*>& areas) {
  if (isFocusing) return;
  isFocusing = true;
  std::vector<engine::Vector3> positions;
  for (engine::Transform* area : areas) {
    if (area) positions.push_back(area->position());
  }
}

void Mission::OnMissionFocusEnd() {
  isFocusing = false;
  // Run as a routine so that an override can wait over several frames; the base version only lets
  // one frame pass.
  StartCoroutine(CheckIfMissionAlreadyDone());
}

engine::Routine Mission::CheckIfMissionAlreadyDone() {
  co_await engine::NextFrame();
}

engine::Routine Mission::OnMissionButtonShowed() {
  co_await engine::NextFrame();
}
