#include "toolkit/tools/utility.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/base/random.h"

namespace Tools {
namespace {
// The integer form draws from a generator of its own, as it always has.
std::mt19937_64& IntGenerator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}
}  // namespace

float Utility::RandomExtended(float min, float max) {
  float lower = std::min(min, max), upper = std::max(min, max);
  float range = upper - lower;
  if (range == 0) return lower;
  float draw = engine::Random::Range(0.0f, 3.0f * range);
  float r = std::fmod(draw, range) + lower;
  // Float rounding can land exactly on the excluded upper bound.
  return r >= upper ? lower : r;
}

int Utility::RandomExtended(int min, int max) {
  int64_t lower = std::min(min, max), upper = std::max(min, max);
  int64_t range = upper - lower;
  if (range == 0) return static_cast<int>(lower);
  std::uniform_int_distribution<int64_t> draw(0, 3 * range - 1);
  return static_cast<int>((draw(IntGenerator()) + 1) % range + lower);
}

}  // namespace Tools
