#include "battle/skills/battle_xp.h"

#include <cmath>

int NextXpThreshold(int threshold) {
  // Each step is stored as a float so the compiler cannot fuse or widen it: 95 gives 104.5 + 10
  // = 114.5, which rounds to the even 114 (115 in double precision).
  volatile float scaled = static_cast<float>(threshold) * 1.1f;
  volatile float next = scaled + 10.0f;
  return static_cast<int>(std::nearbyint(next));
}
