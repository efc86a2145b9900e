#pragma once
// The game's one random generator. Every draw of game code (toolkit ranges, troop draws, shop,
// skills, spawner, effects) comes from here, so that `InitState` (the `--seed` option)
// reproduces a whole run: the same seed and the same input give the same draws.
// Range(float) includes both ends (reversed bounds allowed); Range(int) excludes the upper end
// and returns the lower bound for an empty range.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1].
  static float value();
  // The shared generator, for algorithms that take a URBG (shuffles, distributions). Never make
  // a generator of your own for game code: it would escape the seed.
  static std::mt19937_64& Generator();
};

}  // namespace engine
