#include "toolkit/tools/flying_object.h"

#include "engine/tween/tween.h"

namespace Deshavel::Model {
namespace {

std::function<void()>& ArrivalSound() {
  static std::function<void()> play;
  return play;
}

}  // namespace

void FlyingObject::SetArrivalSound(std::function<void()> play) {
  ArrivalSound() = std::move(play);
}

engine::RoutineHandle FlyingObject::Fly(engine::Vector3 localDestination,
                                        std::function<void()> onFlyComplete, float scaleBefore,
                                        float scale) {
  return StartCoroutine(FlyRoutine(localDestination, std::move(onFlyComplete), scaleBefore, scale));
}

engine::Routine FlyingObject::FlyRoutine(engine::Vector3 destination,
                                         std::function<void()> onFlyComplete, float scaleBefore,
                                         float scale) {
  using namespace engine;
  Transform* t = transform();
  Tween::Kill(t);
  Tween::Move(t, destination, 1).SetEase(Ease::InBack);
  t->SetLocalScale(Vector3::zero());
  // A tween stopped from outside ends its wait like a completed one and the flight goes on. Once
  // the icon is destroyed this routine is not resumed at all.
  co_await Tween::Scale(t, scaleBefore, 0.3f).SetEase(Ease::OutBack).AwaitCompletion();
  co_await Tween::Scale(t, scale, 0.7f).AwaitCompletion();
  if (onFlyComplete) onFlyComplete();
  engine::Destroy(gameObject());
  if (ArrivalSound()) ArrivalSound()();
}

}  // namespace Deshavel::Model
