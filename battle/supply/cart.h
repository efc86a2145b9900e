#pragma once
// A cart runs round one closed track and carries essence boxes from the hub to the outposts:
// its motion along the curve (speed, pushers, direction, facing), the crossing tests that
// start a hub visit or a delivery, target moves for parking and dispatch, the two timed
// routines (hub visit, delivery) and the boxes in the air.
#include <functional>
#include <memory>
#include <vector>

#include "battle/shop/droppable.h"
#include "battle/supply/essence_availability.h"
#include "core/types/game_types.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"

class Track;
class EssenceHub;
class Outpost;

class Cart : public engine::Component {
 public:
  struct OutpostWithDistance {
    engine::Ref<Outpost> outpost;
    float distance = 0;
  };

  // Raised with the clicked cart (the cart-direction tutorial listens).
  static inline engine::Event<Cart*> OnClickCartEvent;

  // Authored.
  EssenceAvailability essenceAvailability;
  engine::Prefab essenceItemTemplate;
  engine::Ref<engine::Transform> essenceItemHolderT;
  engine::Prefab pusherTemplate;
  engine::Ref<engine::Transform> pusherHolderT;
  engine::Ref<engine::SpriteRenderer> cartSpriteSr;
  engine::Ref<engine::GameObject> clickableBtnObj;
  float baseMoveSpeed = 0.5f;
  float extraSpeedPerPusher = 0.2f;
  bool movingForward = true;
  engine::AnimationCurve cardJumpingEase;
  // Shows the pusher bonus text at a world point (the floating-text effect).
  std::function<void(engine::Vector3, const std::string&)> damageNumberTemplate;

  // Read by the fleet, the shop and tests.
  std::vector<OutpostWithDistance> outpostsWithDistances;
  float CurrentlyTravelledDistance() const { return travelled_; }
  int MorePusherCanBeAdded() const { return 3 - activePusherCnt_; }
  float CurrentSpeed() const;
  int pusherCount() const { return activePusherCnt_; }
  bool processingEssence() const { return processingEssence_; }
  bool hasTarget() const { return targetPointAtLen_ >= 0; }
  bool returningToTrack() const { return returning_; }
  Track* track() const;
  const std::vector<float>& jointsAtDistances() const { return jointsAtDistances_; }
  int boxesInFlight() const;
  ::Droppable* Droppable() const { return droppable_.get(); }

  void SetData(Track* track);
  void MoveToPositionInSpline(float atLen, bool moveInstantly,
                              std::function<void()> onReachToTargetPointAtSplineLen = nullptr);
  void ReachToNearestHubCunnectorPathPoint();
  void AddPusher();
  void SetBaseSpeed(float speed);
  void SetPusherCount(int cnt);
  void SetAnimationSpeed(float speedProgress);
  void UpdateDirection(bool moveForward) { movingForward = moveForward; }
  void SetClickableStatus(bool clickable);
  void SetDroppableStatus(bool droppableStatus, bool inRange);
  void OnClickCard();

  // Loading and delivery.
  engine::Routine CollectEssenceFromHub();
  engine::Routine DeliverEssenceToOutpost(int outpostInd);
  void MakeCartEmpty();
  void UpdateCartCapacity();
  // The capacity follows the shop's close and the Cart skill's upgrades.
  void OnShopDisappeared() { UpdateCartCapacity(); }
  void OnUpdateSkillData(SkillType type) {
    if (type == SkillType::Cart) UpdateCartCapacity();
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct BoxFlight {
    engine::Ref<engine::Transform> figure;
    engine::Ref<Outpost> outpost;
    engine::Vector3 from, to;
    float delay = 0;
    float elapsed = 0;
    bool landed = false;
  };

  // The per-frame run along the curve and its crossing tests.
  void StepAlongTrack();
  void PlaceOnTrack(engine::Vector3 previousWorld, bool animateDirection);
  void UpdateDirectionAnimation(engine::Vector3 prevPos, engine::Vector3 currPos);
  void SetPushersUpright();
  void ComputeOutpostDistances();
  void AdvanceFlights(float dt);
  void LandFlight(BoxFlight& flight);
  // Lands every box still in the air now (before its figure is used again).
  void LandAllFlights();
  void WithdrawPendingReservation();
  void ShowBoxFigures(int count);
  void SetSpeedInSpline();

  engine::Ref<Track> track_;
  engine::Ref<EssenceHub> essenceHub_;
  float travelled_ = 0;
  int activePusherCnt_ = -1;
  float speedInSpline_ = 0;
  float targetPointAtLen_ = -1;
  std::vector<float> overriddenTargetPointInArr_{0};
  bool overridenMovingDirectionIsForward_ = true;
  std::function<void()> onReachToTargetPointAtSplineLen_;
  std::vector<float> jointsAtDistances_;
  std::vector<float> outpostsAtDistances_;
  bool processingEssence_ = false;
  int directionForPusher_ = 3;
  std::vector<engine::Ref<engine::Animator>> cartPusherAnimators_;
  std::unique_ptr<::Droppable> droppable_;
  // A delivery's box reserved on an outpost and not yet thrown.
  engine::Ref<Outpost> pendingOutpost_;
  int pendingBoxes_ = 0;
  std::vector<BoxFlight> flights_;
  // Set once the capacity comes from the battle's skill values (the first shop close); before
  // that the template's capacity is only a placeholder and the cart waits as before.
  bool capacityFromSkills_ = false;
  // Set while an emptied cart glides from where it stood back onto its track.
  bool returning_ = false;
  float returnElapsed_ = 0;
  engine::Vector3 returnFromPos_;
  engine::Quaternion returnFromRot_;
  engine::SubscriptionId shopClosedSub_ = 0, skillSub_ = 0;
};
