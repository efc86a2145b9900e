/*
 * Launches a timed series of flying copies and counts their landings. Spawn starts a coroutine
 * that makes one copy per pass, sends it to the world origin and sleeps on real time; each copy
 * calls OnArrived back when its flight ends, so the counter runs behind the launches and the two
 * overlap.
 */
#include "toolkit/tools/object_manager.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "toolkit/tools/flying_object.h"
#include "toolkit/tools/random_vector.h"

namespace Deshavel {

void ObjectManager::Spawn() {
  StartCoroutine(SpawnRoutine());
}

engine::Routine ObjectManager::SpawnRoutine() {
  using engine::Random;
  const float r = static_cast<float>(SpawnRadious);
  for (int i = 0; i < ObjectCount; ++i) {
    // Tested on each pass, since the public fields can change during the pauses; an empty template
    // ends the whole series.
    if (!FlyingObjectTemplate.valid()) {
      engine::Log::Error("ObjectManager " + name() + " has no flying object template");
      co_return;
    }
    const engine::Vector3 centre = SpawnPoint ? SpawnPoint->position() : transform()->position();
    // Each axis uniform in [-r, r]; the offset's z is not used, the copies stand at z 0.
    const engine::Vector3 offset = Quorlin::Utils::Utils::GetRandomVector3({r, r, r}, {-r, -r, -r});
    engine::GameObject* copy =
        engine::Instantiate(FlyingObjectTemplate, {centre.x + offset.x, centre.y + offset.y, 0},
                            engine::Quaternion::identity(), transform());
    if (auto* flying = copy->GetComponent<Model::FlyingObject>()) {
      flying->Fly(
          engine::Vector3::zero(), [this] { OnArrived(); }, 0.7f, 0.5f);
    } else {
      engine::Log::Error("The flying object template " + FlyingObjectTemplate.name() +
                         " has no FlyingObject");
      // Without the component the copy could never report an arrival, so it goes, and the series
      // continues with one arrival fewer.
      engine::Destroy(copy);
    }
    const float pause = Random::Range(SpawnDelayRange.x, SpawnDelayRange.y);
    // The pause is cut to whole milliseconds: 0.1537 becomes 153.7, then 153, then 0.153 s.
    co_await engine::WaitForSecondsRealtime(std::trunc(pause * 1000) / 1000);
  }
}

// Called by an icon of this object, so this object is alive whenever it runs.
void ObjectManager::OnArrived() {
  ++_currentValue;
  if (CounterText) CounterText->SetText(std::to_string(_currentValue));
  engine::Transform* t = transform();
  // Back to full size first, so a pulse that begins during another doesn't start from a shrunken
  // scale. Two yoyo loops go down to 0.8 and back.
  t->SetLocalScale(engine::Vector3::one());
  engine::Tween::Scale(t, 0.8f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace Deshavel
