#include "engine/base/random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::InitState(uint64_t seed) {
  Generator().seed(seed);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 are reachable.
  uint64_t bits = Generator()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive == minInclusive) return minInclusive;
  // Reversed bounds pick from (max, min], as the engine this mirrors does.
  int64_t lo = minInclusive, hi = maxExclusive;
  int64_t span = hi - lo;  // never overflows in 64 bits
  uint64_t n = static_cast<uint64_t>(span < 0 ? -span : span);
  uint64_t r = std::uniform_int_distribution<uint64_t>(0, n - 1)(Generator());
  return static_cast<int>(span > 0 ? lo + static_cast<int64_t>(r) : lo - static_cast<int64_t>(r));
}

}  // namespace engine
