#pragma once
// One flying icon: it pops in, flies to a world point, shrinks, reports its arrival, removes
// itself and plays the click sound. The flight is a routine of the icon itself, so destroying
// the icon (or anything above it) mid-flight ends it quietly: no arrival, no sound.
#include <functional>

#include "engine/math/vector.h"
#include "engine/scene/world.h"

namespace Deshavel::Model {

class FlyingObject : public engine::Component {
 public:
  // The toolkit has no sound of its own: the game registers how the arrival click is played.
  static void SetArrivalSound(std::function<void()> play);

  // Flies to the world position `localDestination` in 1 s on game time; the scale pops from 0
  // to `scaleBefore` (0.3 s) and settles at `scale` (0.7 s). On arrival: `onFlyComplete`, the
  // object's destruction, the click. The handle runs until then (RoutineScheduler::IsRunning).
  engine::RoutineHandle Fly(engine::Vector3 localDestination,
                            std::function<void()> onFlyComplete = nullptr, float scaleBefore = 0.7f,
                            float scale = 0.5f);

 private:
  engine::Routine FlyRoutine(engine::Vector3 destination, std::function<void()> onFlyComplete,
                             float scaleBefore, float scale);
};

}  // namespace Deshavel::Model
