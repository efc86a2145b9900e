/*
 * Sets a world scale by measuring what the ancestors contribute and dividing it out.
 */
#include "toolkit/tools/extensions.h"

namespace Quorlin::Utils {

void Extensions::SetGlobalScale(engine::Transform* transform, engine::Vector3 globalScale) {
  if (!transform) return;
  transform->SetLocalScale(engine::Vector3::one());
  const engine::Vector3 world = transform->lossyScale();
  engine::Vector3 local = engine::Vector3::one();
  for (int axis = 0; axis < 3; ++axis) {
    // Ancestors scaling by 2 and a target of 3 give 1.5.
    if (world[axis] != 0) local[axis] = globalScale[axis] / world[axis];
  }
  transform->SetLocalScale(local);
}

}  // namespace Quorlin::Utils
