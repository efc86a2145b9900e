#pragma once
// A self-contained spawner: when it starts it launches a number of flying objects from random
// points of a square around a spawn point to the world origin, with random real-time pauses,
// and counts their arrivals on a text with a small pulse of its own object.
#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"

namespace Deshavel {

class ObjectManager : public engine::Component {
 public:
  // Scene values (set before the start).
  engine::Prefab FlyingObjectTemplate;  // its root carries a Model::FlyingObject
  engine::Ref<engine::Transform> SpawnPoint;
  int ObjectCount = 0;
  int SpawnRadious = 0;                         // half the side of the launch square, world units
  engine::Vector2 SpawnDelayRange{0.1f, 0.2f};  // seconds, the bounds of the pause after a launch
  engine::Ref<engine::ui::Text> CounterText;

  void Start() override { Spawn(); }
  // Runs the launch sequence; nothing to wait on.
  void Spawn();

  int currentValue() const { return _currentValue; }

 private:
  engine::Routine SpawnRoutine();
  void OnArrived();

  int _currentValue = 0;
};

}  // namespace Deshavel
