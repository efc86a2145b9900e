/*
 * Keeps an index into mainMissions, starts the mission found there and steps forward when that
 * mission calls EndMission. The index is saved at each step, so the next session resumes at the
 * same place. Missions reach the shared widgets through `instance`, which Awake therefore has to
 * set before Start begins the first one.
 */
#include "menu/missions/mission_manager.h"

#include "engine/base/log.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween.h"

void MissionManager::Awake() {
  instance = this;
}

void MissionManager::Start() {
  currentMission = engine::PreferenceStore::GetInt(currentFinishedMissionStr, 0);
  if (!InList(currentMission) && missionButton) missionButton->gameObject()->SetActive(false);
  CheckForNextMission();
}

void MissionManager::CheckForNextMission() {
  if (InList(currentMission)) {
    ShowMission(currentMission);
  } else if (compassButton) {
    compassButton->gameObject()->SetActive(false);
  }
}

void MissionManager::ShowMission(int idx) {
  if (Mission* mission = At(idx)) mission->OnMissionStart();
  MissionStartedAction.Invoke(currentMission);
}

void MissionManager::EndMission() {
  currentMission += 1;
  // An index equal to the count means that all are done: ending the last of three stores 3, which
  // InList rejects at the next start.
  engine::PreferenceStore::SetInt(currentFinishedMissionStr, currentMission);
  if (InList(currentMission)) {
    CheckForNextMission();
  } else if (missionButton) {
    missionButton->gameObject()->SetActive(false);
  }
}

Mission* MissionManager::At(int idx) const {
  if (!InList(idx)) {
    engine::Log::Error("MissionManager: no mission at index " + std::to_string(idx));
    return nullptr;
  }
  // Can still be null for an empty entry, so callers test the result even for a valid index.
  return mainMissions[static_cast<size_t>(idx)].get();
}

bool MissionManager::IsMissionEnded(int idx) const {
  Mission* mission = At(idx);
  return mission && mission->IsMissionEnded();
}

int MissionManager::GetMissionProgress(int idx) const {
  Mission* mission = At(idx);
  return mission ? mission->GetMissionProgress() : 0;
}

Mission* MissionManager::CetCurrentMissionRef() const {
  return At(currentMission);
}

Mission* MissionManager::GetCurrentMission() const {
  for (const auto& mission : mainMissions) {
    // Matches by id, while CetCurrentMissionRef goes by position; the two agree only where ids
    // equal list positions. With duplicate ids the first wins.
    if (mission && mission->id == currentMission) return mission.get();
  }
  return nullptr;
}

void MissionManager::ShowMissionButton() {
  if (!missionButton) return;
  engine::Tween::Scale(missionButton->transform(), 1, 0.5f).SetEase(engine::Ease::OutBounce);
}

void MissionManager::HideMissionButton() {
  if (!missionButton) return;
  // Half a second is short enough to finish before the next mission scales the button up, since
  // the shortest wait for a positive reward is 0.85 s.
  engine::Tween::Scale(missionButton->transform(), 0, 0.5f);
}

void MissionManager::SetButtonShine(bool val) {
  if (!buttonShine) return;
  if (val) {
    buttonShine->Play();
  } else {
    buttonShine->Stop();
  }
}

void MissionManager::ShowParticle() {
  if (missionEndParticle) missionEndParticle->Play(24);
}
