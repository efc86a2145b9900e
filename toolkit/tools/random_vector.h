#pragma once
// A random point of the box between two corners, from the game's one generator.
#include "engine/math/vector.h"

namespace Quorlin::Utils {

class Utils {
 public:
  // Each axis uniform between the corners' axes, both ends included, in either order; drawn
  // x, then y, then z.
  static engine::Vector3 GetRandomVector3(engine::Vector3 a, engine::Vector3 b);
};

}  // namespace Quorlin::Utils
