/*
 * Makes one draw per axis in its own statement, which keeps the x, y, z order a seeded run depends
 * on.
 */
#include "toolkit/tools/random_vector.h"

#include "engine/base/random.h"

namespace Quorlin::Utils {

engine::Vector3 Utils::GetRandomVector3(engine::Vector3 a, engine::Vector3 b) {
  const float x = engine::Random::Range(a.x, b.x);
  const float y = engine::Random::Range(a.y, b.y);
  const float z = engine::Random::Range(a.z, b.z);
  return {x, y, z};
}

}  // namespace Quorlin::Utils
