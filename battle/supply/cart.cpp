/*
 * Drives a cart round a closed track and carries essence boxes from the hub to the outposts.
 * `travelled_` is the cart's place as a fraction of the curve; each step moves it and tests which
 * points were crossed, hub joints when the cart is empty and outposts when it is loaded. A
 * crossing starts a coroutine for loading or delivery, and `processingEssence_` halts the track
 * motion while it runs. Thrown boxes live in `flights_` and are advanced from Update, so they
 * still land when MakeCartEmpty stops the coroutine that threw them.
 */
#include "battle/supply/cart.h"

#include <algorithm>
#include <cmath>

#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/skills/skill_controller.h"
#include "battle/supply/essence_hub.h"
#include "battle/supply/track.h"
#include "battle/supply/track_math.h"
#include "battle/troops/outpost.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/physics2d.h"
#include "toolkit/tools/utility.h"

using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {
// Longest frame time counted on a drive to a target. With the factor of 3 below, a frame of 0.1 s
// moves the cart as far as 0.06 s of normal travel, so a slow frame causes no leap.
constexpr float kTargetMoveFrameCap = 0.02f;
constexpr float kTargetMoveSpeedFactor = 3.0f;
constexpr float kPusherSpacing = 0.14f;
constexpr float kTurnDuration = 0.5f;
constexpr float kDeliveryPause = 0.5f;
constexpr float kBoxJumpHeight = 0.5f;
constexpr float kBoxJumpDuration = 0.4f;
constexpr float kBoxThrowGap = 0.1f;
constexpr float kBoxShrinkDuration = 0.1f;
// Real time a cart emptied away from its track takes to glide back onto it.
constexpr float kReturnToTrackDuration = 0.5f;

// The name is hashed on first use and kept, so the per-frame animator calls do no string work.
int AnimationSpeedKey() {
  static const int key = engine::Animator::StringToHash("AnimationSpeed");
  return key;
}
int DirectionKey() {
  static const int key = engine::Animator::StringToHash("Direction");
  return key;
}

float InOutSine(float p) {
  return engine::Evaluate(engine::Ease::InOutSine, p);
}

// Brings each angle into 0 to 360: -90 becomes 270.
Vector3 PositiveEuler(Vector3 e) {
  return Vector3(engine::Mathf::Repeat(e.x, 360), engine::Mathf::Repeat(e.y, 360),
                 engine::Mathf::Repeat(e.z, 360));
}
}  // namespace

Track* Cart::track() const {
  return track_.get();
}

// The base speed already includes one pusher. With a base of 0.5 and 0.1 extra, three pushers give
// 0.7.
float Cart::CurrentSpeed() const {
  return baseMoveSpeed + extraSpeedPerPusher * static_cast<float>(activePusherCnt_ - 1);
}

// A landed box stays in the list while it shrinks, so the list's size would count too many.
int Cart::boxesInFlight() const {
  int n = 0;
  for (const auto& f : flights_) n += f.landed ? 0 : 1;
  return n;
}

// Must come before Start, which reads the joints and outpost distances from the track once; this
// method does not refresh them.
void Cart::SetData(Track* track) {
  track_ = track;
  cartPusherAnimators_.clear();
  Invoke(
      "SyncPhysics", 0.1f, [] { engine::Physics2D::SyncTransforms(); }, engine::Clock::Real);
}

void Cart::Start() {
  AnimationSpeedKey();
  shopClosedSub_ = InGameShop::OnShopClosed.Add([this] { OnShopDisappeared(); }, lifeFlag());
  skillSub_ = SkillController::OnUpdateSelectedCardData.Add(
      [this](SkillType t) { OnUpdateSkillData(t); }, lifeFlag());
  droppable_ = std::make_unique<::Droppable>(transform(),
                                             cartSpriteSr ? cartSpriteSr->transform() : nullptr);
  if (LevelController* level = LevelController::Get()) essenceHub_ = level->EssenceHub();
  if (!track_) engine::Log::Error("Cart " + name() + " has no track");
  if (track_) {
    jointsAtDistances_ = track_->GetPathJoints();
    // Ascending, like the outpost distances, so both lists reach the crossing test in the same
    // order.
    std::sort(jointsAtDistances_.begin(), jointsAtDistances_.end());
    if (jointsAtDistances_.empty())
      engine::Log::Warning("Track " + track_->name() + " has no hub joints: its carts never load");
  }
  SetPusherCount(1);
  ComputeOutpostDistances();
  // An empty cart looks for hub joints, so its first stop is a loading one.
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(0);
  // Shown at its place from the first frame, also while the battle waits to begin.
  PlaceOnTrack(transform()->position(), false);
}

void Cart::OnDestroy() {
  InGameShop::OnShopClosed.Remove(shopClosedSub_);
  SkillController::OnUpdateSelectedCardData.Remove(skillSub_);
  // Boxes promised by this cart that will never land are given back.
  WithdrawPendingReservation();
  // A promised box is held in pendingBoxes_ before the throw and in `flights_` after it, so both
  // places are cleared and no box is given back twice. Landed ones were credited already.
  for (auto& f : flights_) {
    if (!f.landed && f.outpost) f.outpost->WithdrawProbableAmmoBox(1);
    f.landed = true;
  }
  flights_.clear();
}

// Projects each outpost onto the curve and stores the nearest point's fraction. Without a level or
// a track the lists stay empty, and the cart then finds no outpost to stop at.
void Cart::ComputeOutpostDistances() {
  outpostsWithDistances.clear();
  outpostsAtDistances_.clear();
  LevelController* level = LevelController::Get();
  if (!level || !track_ || !track_->SplineHolder()) return;
  for (Outpost* o : level->GetAllOutposts()) {
    if (!o) continue;
    Vector3 point;
    float t = 0;
    Tools::Utility::GetNearestWorldPointInTrack(*track_->SplineHolder(), o->transform()->position(),
                                                point, t);
    // The end of the closed track is its start.
    outpostsWithDistances.push_back({o, TrackMath::Normalize(t)});
  }
  // Stable, so outposts at the same distance keep the level's order.
  std::stable_sort(outpostsWithDistances.begin(), outpostsWithDistances.end(),
                   [](const auto& a, const auto& b) { return a.distance < b.distance; });
  // Filled after the sort: entry i here must belong to outpost i above, because StepAlongTrack
  // uses the index found in this list to look up the other.
  for (const auto& o : outpostsWithDistances) outpostsAtDistances_.push_back(o.distance);
}

// ---- speed and pushers ----

void Cart::SetPusherCount(int cnt) {
  if (cnt == activePusherCnt_) return;
  activePusherCnt_ = cnt;
  Tools::Utility::SetNumberOfActiveChild<engine::GameObject>(
      pusherHolderT.get(), pusherTemplate, cnt, /*removeUnnecessaryChildren=*/true,
      [this](int, engine::GameObject* p) {
        cartPusherAnimators_.push_back(p->GetComponent<engine::Animator>());
      },
      [cnt](int i, engine::GameObject* p) {
        // Centres the row on the holder: three pushers stand at -0.14, 0 and 0.14, two at -0.07
        // and 0.07.
        float x =
            ((1.0f - static_cast<float>(cnt)) * 0.5f + static_cast<float>(i)) * kPusherSpacing;
        p->transform()->SetLocalPosition(Vector3(x, 0, 0));
      });
  // The base speed is unchanged, but the speed on the curve and the walk animation depend on the
  // pusher count and are worked out again here.
  SetBaseSpeed(baseMoveSpeed);
}

void Cart::SetSpeedInSpline() {
  float length = 0;
  if (track_ && track_->SplineHolder()) length = track_->SplineHolder()->container.Length();
  float speed = extraSpeedPerPusher * static_cast<float>(activePusherCnt_ - 1) + baseMoveSpeed;
  // Converts to a fraction of the track per second: speed 0.5 on a track of length 10 gives 0.05,
  // a lap in 20 s. Without a track the cart stands still instead of dividing by zero.
  speedInSpline_ = length > 0 ? speed / length : 0;
}

void Cart::SetBaseSpeed(float speed) {
  baseMoveSpeed = speed;
  SetSpeedInSpline();
  // Skipped during a delivery or hub visit, so a speed change does not set the pushers walking
  // while the cart stands at an outpost.
  if (!processingEssence_) SetAnimationSpeed(1);
}

void Cart::SetAnimationSpeed(float speedProgress) {
  // The top is kept at zero or above because std::clamp needs its lower bound not to exceed the
  // upper. `speedProgress` is a share of it: at speed 0.5 the top is 1.5, and a progress of 1
  // plays at 1.5.
  float top = std::max(0.0f, CurrentSpeed() * 3);
  float value = std::clamp(speedProgress * top, 0.0f, top);
  if (!pusherHolderT) return;
  for (int i = 0; i < pusherHolderT->childCount(); ++i) {
    if (auto* a = pusherHolderT->GetChild(i)->GetComponent<engine::Animator>()) {
      a->SetFloat(AnimationSpeedKey(), value);
      a->speed = value;  // the walk cycle plays at that speed
    }
  }
}

void Cart::AddPusher() {
  SetPusherCount(activePusherCnt_ + 1);
  // The gain is shown against the base speed, not the current one, and rounded up: 0.1 on a base
  // of 0.6 shows +17%.
  int percent = static_cast<int>(std::ceil(extraSpeedPerPusher / baseMoveSpeed * 100.0f));
  std::string text = "<sprite name=ability_icon_speed> +" + std::to_string(percent) + "%";
  if (damageNumberTemplate)
    damageNumberTemplate(transform()->position() + Vector3(0, 0.1f, 0), text);
}

void Cart::SetClickableStatus(bool clickable) {
  if (clickableBtnObj) clickableBtnObj->SetActive(clickable);
}

void Cart::SetDroppableStatus(bool droppableStatus, bool inRange) {
  // The helper is made in Start; earlier calls do nothing.
  if (droppable_) droppable_->SetDroppableStatus(droppableStatus, inRange);
}

void Cart::OnClickCard() {
  if (LevelController* level = LevelController::Get())
    level->ShowCartDirectionPopup(this, movingForward);
  OnClickCartEvent.Invoke(this);
}

// ---- motion ----

void Cart::MoveToPositionInSpline(float atLen, bool moveInstantly,
                                  std::function<void()> onReachToTargetPointAtSplineLen) {
  atLen = TrackMath::Normalize(atLen);
  if (moveInstantly) {
    // Sets just the place on the track; the transform follows with the next PlaceOnTrack. A target
    // of -1 means none is set.
    travelled_ = atLen;
    targetPointAtLen_ = -1;
    if (onReachToTargetPointAtSplineLen) onReachToTargetPointAtSplineLen();
    return;
  }
  // A second call before arrival replaces the first one's target and callback, and the replaced
  // callback is not run.
  onReachToTargetPointAtSplineLen_ = std::move(onReachToTargetPointAtSplineLen);
  targetPointAtLen_ = atLen;
  overriddenTargetPointInArr_[0] = atLen;
  // Decided once for the whole drive and apart from `movingForward`, so the cart's normal
  // direction is untouched when it arrives.
  overridenMovingDirectionIsForward_ = TrackMath::ShortWayIsForward(travelled_, atLen);
}

void Cart::ReachToNearestHubCunnectorPathPoint() {
  int j = TrackMath::NearestJointIndex(travelled_, jointsAtDistances_);
  if (j < 0) {
    engine::Log::Warning("Cart " + name() + ": its track has no hub joint to drive to");
    return;
  }
  // On arrival it starts the same hub visit as an empty cart that crosses a joint by itself.
  MoveToPositionInSpline(jointsAtDistances_[j], false,
                         [this] { StartCoroutine(CollectEssenceFromHub()); });
}

void Cart::UpdateDirectionAnimation(Vector3 prevPos, Vector3 currPos) {
  float dx = currPos.x - prevPos.x, dy = currPos.y - prevPos.y;
  // A movement this small says nothing about direction, so the last one is kept; the same holds
  // for an exact diagonal. Otherwise the larger axis decides: 1 is up, 2 down, 3 right, 4 left, so
  // (0.2, -0.1) gives 3.
  if (std::fabs(dx) <= 0.0001f && std::fabs(dy) <= 0.0001f) return;
  if (std::fabs(dx) > std::fabs(dy))
    directionForPusher_ = dx > 0 ? 3 : 4;
  else if (std::fabs(dy) > std::fabs(dx))
    directionForPusher_ = dy > 0 ? 1 : 2;
  for (auto& a : cartPusherAnimators_)
    if (a) a->SetInteger(DirectionKey(), directionForPusher_);
}

// Resets the world rotation, because the pushers are children of the cart and would tilt with it.
void Cart::SetPushersUpright() {
  if (!pusherHolderT) return;
  for (int i = 0; i < pusherHolderT->childCount(); ++i)
    pusherHolderT->GetChild(i)->SetRotation(Quaternion::identity());
}

void Cart::PlaceOnTrack(Vector3 previousWorld, bool animateDirection) {
  if (!track_ || !track_->SplineHolder()) return;
  const engine::SplineContainer& curve = track_->SplineHolder()->container;
  Vector3 pos = curve.EvaluatePosition(travelled_);
  Vector3 tangent = curve.EvaluateTangent(travelled_);
  if (animateDirection) UpdateDirectionAnimation(previousWorld, pos);
  Quaternion rot = transform()->rotation();
  // A tangent of almost no length has no direction, so the old rotation stays. A track running
  // right, (1, 0), gives z = -90, which turns the cart's up axis to the right; running backward it
  // becomes 90.
  if (tangent.sqrMagnitude() > 1e-12f) {
    // Up along the tangent, facing the camera; turned round when running backward.
    float z = std::atan2(-tangent.x, tangent.y) * engine::Mathf::Rad2Deg;
    if (!movingForward) z += 180;
    rot = Quaternion::Euler(0, 0, z);
  }
  if (returning_) {
    // Emptied away from the track (a hub visit cut short): glide back from where it stood.
    returnElapsed_ += Time::unscaledDeltaTime();
    const float w = InOutSine(std::min(returnElapsed_ / kReturnToTrackDuration, 1.0f));
    // The end point is this frame's place on the track, not a stored one, so the glide meets the
    // cart's moving position without a jump.
    pos = Vector3::Lerp(returnFromPos_, pos, w);
    rot = Quaternion::Slerp(returnFromRot_, rot, w);
    if (w >= 1) returning_ = false;
  }
  transform()->SetPosition(pos);
  transform()->SetRotation(rot);
  // Must follow SetRotation, which turns the pushers along with the cart.
  SetPushersUpright();
}

void Cart::Update() {
  // May return early, by status or during a visit; the flights below advance all the same, on
  // scaled time.
  StepAlongTrack();
  // After the cart's own move, so a box that landed is not carried along with it.
  AdvanceFlights(Time::deltaTime());
}

void Cart::StepAlongTrack() {
  GameplayStatus status = GameManager::CurrentGameplayStatus();
  if (status != GameplayStatus::Playing && status != GameplayStatus::ShopAppeared) return;
  // The running coroutine moves the transform now, so the track step keeps out of its way and just
  // holds the pushers upright while the cart turns.
  if (processingEssence_) {
    SetPushersUpright();
    return;
  }
  const bool hadTarget = targetPointAtLen_ >= 0;
  float step;
  bool forward;
  if (hadTarget) {
    // Real time, so a drive to a target goes on even when the game's time scale is 0. A frame of
    // 0.016 s counts as 0.048.
    step = std::min(kTargetMoveFrameCap, Time::unscaledDeltaTime()) * kTargetMoveSpeedFactor;
    forward = overridenMovingDirectionIsForward_;
  } else {
    step = Time::deltaTime();
    forward = movingForward;
  }
  // The crossing tests take both ends of the step, so a point passed between two frames is still
  // noticed.
  const float t0 = travelled_;
  const float t1 = TrackMath::WrapStep(t0 + (forward ? 1.0f : -1.0f) * step * speedInSpline_);
  Vector3 before = transform()->position();
  travelled_ = t1;
  PlaceOnTrack(before, true);

  if (hadTarget) {
    if (TrackMath::IsReachedToAPoint(t0, t1, overridenMovingDirectionIsForward_,
                                     overriddenTargetPointInArr_) != -1) {
      // Target and callback are cleared before the callback runs, so it may set a new target of
      // its own without having it wiped here.
      targetPointAtLen_ = -1;
      engine::Physics2D::SyncTransforms();
      auto cb = std::move(onReachToTargetPointAtSplineLen_);
      onReachToTargetPointAtSplineLen_ = nullptr;
      if (cb) cb();
    }
  } else if (essenceAvailability.AvailableEssence() > 0) {
    // A loaded cart ignores hub joints until its load is gone. An outpost whose need is already
    // covered by boxes on the way is driven past.
    int i = TrackMath::IsReachedToAPoint(t0, t1, movingForward, outpostsAtDistances_);
    if (i >= 0 && outpostsWithDistances[i].outpost &&
        outpostsWithDistances[i].outpost->RequiredProbableEssenceBoxToFill() >= 1)
      StartCoroutine(DeliverEssenceToOutpost(i));
  } else if (TrackMath::IsReachedToAPoint(t0, t1, movingForward, jointsAtDistances_) != -1) {
    StartCoroutine(CollectEssenceFromHub());
  }
}

// ---- loading and delivery ----

void Cart::UpdateCartCapacity() {
  essenceAvailability.SetCapacity(SkillController::GetCartData());
  // Tells the hub visit that the capacity comes from the skills and may exceed what the hub can
  // hold.
  capacityFromSkills_ = true;
}

void Cart::ShowBoxFigures(int count) {
  // Extra figures are only hidden, kept for the next load.
  Tools::Utility::SetNumberOfActiveChild<engine::GameObject>(
      essenceItemHolderT.get(), essenceItemTemplate, std::max(count, 0),
      /*removeUnnecessaryChildren=*/false,
      [this](int i, engine::GameObject* fig) {
        // Each figure is drawn one order above the one before: with the cart at 10 they take 11,
        // 12 and so on.
        if (fig->transform()->childCount() == 0 || !cartSpriteSr) return;
        if (auto* sr = fig->transform()->GetChild(0)->GetComponent<engine::SpriteRenderer>())
          sr->sortingOrder = cartSpriteSr->sortingOrder + 1 + i;
      },
      [](int, engine::GameObject* fig) {
        float x = Tools::Utility::RandomExtended(-0.08f, 0.08f);
        float y = Tools::Utility::RandomExtended(-0.06f, 0.06f);
        fig->transform()->SetLocalPosition(Vector3(x, y, 0));
        // Figures are reused, and a thrown one has been shrunk to 0, so the scale must be put back
        // for the new load.
        fig->transform()->SetLocalScale(Vector3(1, 1, 1));
      });
}

// Drives out, waits for a load and drives back, while `travelled_` stays as it was, so the
// remembered pose is still the right one on the track at the end. MakeCartEmpty can stop it at any
// wait and then resets the flag itself.
engine::Routine Cart::CollectEssenceFromHub() {
  // A glide back onto the track still running ends on the track, where the visit leaves from.
  if (returning_) {
    // A full elapsed time makes the next PlaceOnTrack finish the glide and clear `returning_`;
    // otherwise the pose remembered below would lie off the track.
    returnElapsed_ = kReturnToTrackDuration;
    PlaceOnTrack(transform()->position(), false);
  }
  processingEssence_ = true;
  Transform* t = transform();
  const Vector3 rememberPos = t->localPosition();
  const Quaternion rememberRot = t->localRotation();
  Vector3 hubWorld = essenceHub_ ? essenceHub_->transform()->position() : t->position();
  // The drive is interpolated in the parent's space, so the hub's world position is converted
  // first. Without a hub the target is the cart's own place.
  Vector3 target = t->parent() ? t->parent()->InverseTransformPoint(hubWorld) : hubWorld;
  Vector3 euler = PositiveEuler(rememberRot.eulerAngles());
  euler.z += movingForward ? -90.0f : 90.0f;
  const Quaternion turned = Quaternion::Euler(euler);
  const float speed = baseMoveSpeed > 0 ? baseMoveSpeed : 0.5f;
  // Seconds for each way, from the base speed alone, so pushers do not shorten it: distance 1 at
  // speed 0.5 takes 4 s. Distances below 0.5 count as 0.5, which keeps d above zero for the
  // divisions below.
  const float d = std::max(0.5f, Vector3::Distance(rememberPos, target)) / speed * 2;
  UpdateDirectionAnimation(t->position(), hubWorld);

  // Drive out while turning.
  for (float e = 0; e < d;) {
    co_await engine::NextFrame();
    e += Time::deltaTime();
    t->SetLocalPosition(Vector3::Lerp(rememberPos, target, InOutSine(std::min(e / d, 1.0f))));
    t->SetLocalRotation(Quaternion::Slerp(rememberRot, turned, std::min(e / kTurnDuration, 1.0f)));
  }
  // Load once the hub can fill the cart. A cart that holds more than the hub can (skills)
  // takes a full hub's worth and goes, rather than waiting for ever.
  for (;;) {
    // Worked out anew on each pass, so a capacity that changes during the wait is taken into
    // account.
    float need =
        static_cast<float>(essenceAvailability.Capacity()) - essenceAvailability.AvailableEssence();
    if (need <= 0) break;
    const float hubCapacity =
        essenceHub_ ? static_cast<float>(essenceHub_->essenceAvailability.Capacity()) : need;
    // For example a cart for 12 at a hub that holds 10: it waits for 10, takes them and leaves.
    const bool moreThanHubHolds = capacityFromSkills_ && need > hubCapacity;
    if (moreThanHubHolds) need = std::max(hubCapacity, 0.0f);
    // Waits for the full amount instead of taking part of it.
    if (!essenceHub_ || !essenceHub_->IsEssenceAvailable(need)) {
      co_await engine::NextFrame();
      continue;
    }
    // Whole units only: a need of 2.5 releases 2, and the 0.5 left over comes round again.
    int whole = static_cast<int>(need);
    essenceHub_->ReleaseEssenceAmount(whole);
    essenceAvailability.SetCurrentlyAvailableEssenceAmount(essenceAvailability.AvailableEssence() +
                                                           static_cast<float>(whole));
    // A need below 1 truncates to 0 and no further pass could fill it, so the loop must end here.
    if (whole == 0 || moreThanHubHolds) break;
  }
  // A box still in the air lands before its figure is shown again.
  LandAllFlights();
  // Comes after LandAllFlights, which scales the thrown figures to 0; this call scales them back
  // to 1.
  ShowBoxFigures(essenceAvailability.Capacity());
  // Drive back, turning back over the last half second.
  const float turnBackAt = d - kTurnDuration;
  for (float e = 0; e < d;) {
    co_await engine::NextFrame();
    e += Time::deltaTime();
    t->SetLocalPosition(Vector3::Lerp(target, rememberPos, InOutSine(std::min(e / d, 1.0f))));
    // With d = 4 the turn starts at 3.5 s and ends on arrival.
    if (e > turnBackAt)
      t->SetLocalRotation(
          Quaternion::Slerp(turned, rememberRot, std::min((e - turnBackAt) / kTurnDuration, 1.0f)));
  }
  // Sets the exact pose, so no rounding from the interpolation is left when the track motion takes
  // over.
  t->SetLocalPosition(rememberPos);
  t->SetLocalRotation(rememberRot);
  processingEssence_ = false;
}

engine::Routine Cart::DeliverEssenceToOutpost(int outpostInd) {
  processingEssence_ = true;
  // One box at most for each stop: a load of 3 gives 1, a load of 0.4 gives 0 and the delivery
  // ends at once.
  const int n = static_cast<int>(std::min(1.0f, essenceAvailability.AvailableEssence()));
  if (n < 1 || outpostInd < 0 || outpostInd >= static_cast<int>(outpostsWithDistances.size()) ||
      !outpostsWithDistances[outpostInd].outpost) {
    processingEssence_ = false;
    co_return;
  }
  Outpost* outpost = outpostsWithDistances[outpostInd].outpost.get();
  // Announced before the pause, so the outpost already counts this box when another cart asks what
  // it needs.
  outpost->AddProbableAmmoBox(n);
  // Remembered as a member, not a local, so that MakeCartEmpty and OnDestroy can withdraw the
  // promise if they cut the pause short.
  pendingOutpost_ = outpost;
  pendingBoxes_ = n;
  SetAnimationSpeed(0);
  co_await engine::WaitForSeconds(kDeliveryPause);

  const int loadWhole = static_cast<int>(essenceAvailability.AvailableEssence());
  for (int i = 0; i < n; ++i) {
    BoxFlight f;
    // Takes the last figure of the load first: with 5 boxes child 4 flies, at the next outpost
    // child 3.
    int figIndex = loadWhole - 1 - i;
    if (essenceItemHolderT && figIndex >= 0 && figIndex < essenceItemHolderT->childCount())
      f.figure = essenceItemHolderT->GetChild(figIndex);
    f.outpost = pendingOutpost_;
    f.from = f.figure ? f.figure->position() : transform()->position();
    // Read through the Ref because the outpost may have gone during the pause; the box then stays
    // at its start point.
    f.to = pendingOutpost_ ? pendingOutpost_->transform()->position() : f.from;
    f.delay = static_cast<float>(i) * kBoxThrowGap;
    flights_.push_back(f);
  }
  // The flight carries the promise from here on. It is cleared without a withdrawal, and with no
  // wait since the throw, so a stop cannot fall between the two and take back a box that is going
  // to land.
  pendingOutpost_.reset();
  pendingBoxes_ = 0;
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(essenceAvailability.AvailableEssence() -
                                                         static_cast<float>(n));
  // For one box 0.1 + 0.4 = 0.5 s, so the cart leaves after the box has had time to land.
  co_await engine::WaitForSeconds(static_cast<float>(n) * kBoxThrowGap + kBoxJumpDuration);
  SetAnimationSpeed(1);
  processingEssence_ = false;
}

// Covers a box promised but not yet thrown; calling it again does nothing, as the count is then 0.
void Cart::WithdrawPendingReservation() {
  if (pendingBoxes_ > 0 && pendingOutpost_) pendingOutpost_->WithdrawProbableAmmoBox(pendingBoxes_);
  pendingOutpost_.reset();
  pendingBoxes_ = 0;
}

void Cart::LandFlight(BoxFlight& f) {
  // Landing can be reached from AdvanceFlights and from LandAllFlights; the flag makes sure the
  // outpost is credited once.
  if (f.landed) return;
  f.landed = true;
  if (f.outpost) f.outpost->AddEssenceBox(1);
}

void Cart::AdvanceFlights(float dt) {
  if (flights_.empty()) return;
  for (auto& f : flights_) {
    f.elapsed += dt;
    float e = f.elapsed - f.delay;
    // Still waiting for its turn in the throw.
    if (e < 0) continue;
    if (!f.landed) {
      float p = std::min(e / kBoxJumpDuration, 1.0f);
      float eased = cardJumpingEase.empty() ? p : engine::Evaluate(cardJumpingEase, p);
      // The ease shapes the travel, while the arc uses the plain progress: 4p(1 - p) is 0 at both
      // ends and 1 halfway, so the box peaks 0.5 above the straight line.
      Vector3 pos =
          Vector3::Lerp(f.from, f.to, eased) + Vector3(0, kBoxJumpHeight * 4 * p * (1 - p), 0);
      if (f.figure) f.figure->SetPosition(pos);
      if (p >= 1) LandFlight(f);
    }
    if (f.landed && f.figure) {
      // It shrinks where it landed, also when its cart has driven on (the shop cut it short).
      f.figure->SetPosition(f.to);
      // Full size at landing, half at 0.05 s after it, gone at 0.1 s.
      float s = 1 - std::clamp((e - kBoxJumpDuration) / kBoxShrinkDuration, 0.0f, 1.0f);
      f.figure->SetLocalScale(Vector3(s, s, s));
    }
  }
  // Removed after the loop, when the figure has reached scale 0; erasing inside it would upset the
  // iteration.
  std::erase_if(flights_, [](const BoxFlight& f) {
    return f.landed && f.elapsed - f.delay >= kBoxJumpDuration + kBoxShrinkDuration;
  });
}

// Credits the boxes ahead of time and hides their figures by scale, so the figures are free for
// the next load.
void Cart::LandAllFlights() {
  for (auto& f : flights_) {
    LandFlight(f);
    if (f.figure) f.figure->SetLocalScale(Vector3(0, 0, 0));
  }
  flights_.clear();
}

void Cart::MakeCartEmpty() {
  // Cut during a hub visit the cart stands off its track; it glides back from there.
  if (processingEssence_ && track_ && track_->SplineHolder()) {
    const Vector3 onTrack = track_->SplineHolder()->container.EvaluatePosition(travelled_);
    // A delivery stop also counts as processing but stands on the track, so the distance tells the
    // two apart and no glide is started there.
    if (Vector3::Distance(onTrack, transform()->position()) > 1e-4f) {
      returning_ = true;
      returnElapsed_ = 0;
      returnFromPos_ = transform()->position();
      returnFromRot_ = transform()->rotation();
    }
  }
  // The stopped coroutine will not reach its own closing lines, so the promise, the flag and the
  // animation speed are put right below.
  StopAllCoroutines();
  WithdrawPendingReservation();
  // The load is dropped; nothing goes back to the hub.
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(0);
  // Boxes already thrown stay in sight until they land (they are credited then).
  if (essenceItemHolderT)
    for (int i = 0; i < essenceItemHolderT->childCount(); ++i) {
      Transform* fig = essenceItemHolderT->GetChild(i);
      // A thrown figure is still a child of the holder, so it has to be picked out here or it
      // would vanish in mid-air.
      const bool thrown = std::any_of(flights_.begin(), flights_.end(),
                                      [fig](const BoxFlight& f) { return f.figure.Is(fig); });
      if (!thrown) fig->gameObject()->SetActive(false);
    }
  processingEssence_ = false;
  // A drive to a target is given up without running its callback, so no hub visit starts from it.
  targetPointAtLen_ = -1;
  onReachToTargetPointAtSplineLen_ = nullptr;
  // A delivery cut short had set the walk animation to 0.
  SetAnimationSpeed(1);
}
