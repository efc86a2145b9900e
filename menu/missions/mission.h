#pragma once
// One mission of the sequential mission list: shown on the manager's mission button while
// active, then ended ("Mission Complete"), collected 0.75 s later, and the manager moves on.
// Its progress and its end live in the key-value preference store.
#include <functional>
#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/math/vector.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence_handle.h"

class MissionManager;

class Mission : public engine::Component {
 public:
  using MissionEndDeleagte = std::function<void()>;
  using OnMissionButtonEndClickDelegate = std::function<void()>;

  static constexpr const char* progressStr = "Current Progress ";
  static constexpr const char* endCheckStr = "Is Ended ";

  // Set where the scene is built.
  int id = 0;
  std::string missionString;  // shown while active
  int progressMaxValue = 1;
  int rewardAmount = 0;
  int connectedBuildingId = 0;            // not used
  std::vector<int> dependendBuildingIds;  // only the count matters

  // Hold OnMissionEnd and OnMissionButtonEndClick while the mission is enabled; nothing
  // invokes them.
  MissionEndDeleagte CallMissionEnd;
  OnMissionButtonEndClickDelegate CallMissionEndButtonClick;

  bool IsMissionEnded() const;
  int GetMissionProgress() const;
  int GetMissionId() const { return id; }

  // Seconds from the collection of an end to the next mission, before the 0.1 s that
  // dependent buildings add: 1 s without a reward, else (reward div 20 + reward mod 20) x 0.1
  // + 0.75 s.
  static float CollectDelay(int rewardAmount);

  void Update() override;

 protected:
  friend class MissionManager;

  void OnEnable() override;
  void OnDisable() override;
  virtual void OnMissionStart();
  virtual engine::Routine OnMissionButtonShowed();
  virtual void ShowArrow();
  virtual void FocusOnCurrentMissionArea(engine::Transform* area);
  virtual void FocusOnMultipleObjects(const std::vector<engine::Transform*>& areas);
  virtual void OnMissionFocusStart() {}
  virtual void OnMissionFocusEnd();
  virtual engine::Routine CheckIfMissionAlreadyDone();
  virtual void OnMissionButtonHighlighterClick() {}
  virtual void OnMissionButtonEndClick();
  virtual void UpdateText();
  virtual void OnMissionEnd();

  // Puts the arrow at `position` and bobs it between the two heights until stopped.
  void PositionArrow(engine::Vector3 position, float yPosMin, float yPosMax);

 private:
  std::string EndKey() const { return endCheckStr + std::to_string(id); }
  std::string ProgressKey() const { return progressStr + std::to_string(id); }
  void AddButtonListeners();
  void RemoveButtonListeners();
  engine::Routine CollectThenMoveOn(float delay);
  engine::Routine WaitThenCollect();
  void StartHandHint();

  int currentProgress = 0;
  bool isFocusing = false;
  bool canShowHand = false;
  engine::SequenceHandle arrowSeq;
  engine::SequenceHandle handSeq;
  float elapsedTimeMissionEnd = 0;
  float handShowWaitTime = 4;
  float waitTime = 0.75f;  // from the end to its automatic collection, game time
  engine::SubscriptionId missionButtonListener = 0;
  engine::SubscriptionId compassButtonListener = 0;
};
