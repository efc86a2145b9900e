#pragma once
// Stateless helpers shared by the whole game.
#include <cstdint>

namespace Tools {

class Utility {
 public:
  // A float in [lower, upper) whichever order the bounds come in; lower when they are equal.
  static float RandomExtended(float min, float max);
  // An int in [lower, upper), each value equally likely; the bound when they are equal.
  // Computed in 64 bits, so no range overflows.
  static int RandomExtended(int min, int max);
};

}  // namespace Tools
