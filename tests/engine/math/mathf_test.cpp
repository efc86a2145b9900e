/*
 * Checks the scalar helpers of Mathf, mainly through tables of inputs and expected results. The
 * weight is on the edges: negative input, halves, empty ranges, and floats that no int can hold.
 * Table loops stream the inputs into the failure message, so a failing row can be told from the
 * others.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathfTest, RepeatWrapsIntoZeroToLength) {
  struct Case {
    float t, length, expected;
  };
  const Case cases[] = {
      {0, 3, 0},        {2.5f, 3, 2.5f}, {3, 3, 0},       {7, 3, 1}, {-1, 3, 2}, {-3, 3, 0},
      {-0.5f, 1, 0.5f}, {370, 360, 10},  {-10, 360, 350}, {5, 0, 0},  // no length: nothing to wrap
                                                                      // into
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5f) << c.t << " % " << c.length;
  }
  // Tiny negative values must not come back as `length` itself.
  float r = Mathf::Repeat(-1e-9f, 360.0f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LE(r, 360.0f);
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
  struct Case {
    float from, to, expected;
  };
  // Results lie above -180 and up to 180, so a half turn is +180 in either direction: 180 to 0
  // gives 180, not -180. From 350 to 10 the raw difference of -340 wraps to 20.
  const Case cases[] = {
      {0, 90, 90},   {90, 0, -90},   {350, 10, 20},    {10, 350, -20}, {0, 180, 180},
      {0, 540, 180}, {-720, 30, 30}, {1080, -45, -45}, {0, 0, 0},      {180, 0, 180},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
  }
}

TEST(MathfTest, RoundingTakesHalvesToTheEvenNeighbour) {
  struct Case {
    float v, expected;
  };
  const Case cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},   {-0.5f, 0},  {-1.5f, -2},
                        {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {20.5f, 20}, {21.5f, 22}, {0, 0}};
  for (const Case& c : cases) {
    // Halves go to the even side, so 20.5 gives 20 but 21.5 gives 22; std::round would give 21 and
    // 22.
    EXPECT_EQ(Mathf::RoundHalfEven(c.v), c.expected) << c.v;
    EXPECT_EQ(Mathf::RoundToInt(c.v), static_cast<int>(c.expected)) << c.v;
  }
}

TEST(MathfTest, IntConversionsSaturateOnImpossibleValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Casting NaN or an out-of-range float to int is undefined in C++, so these must be caught
  // before the cast.
  EXPECT_EQ(Mathf::RoundToInt(nan), 0);
  EXPECT_EQ(Mathf::RoundToInt(inf), kMax);
  EXPECT_EQ(Mathf::RoundToInt(-inf), kMin);
  EXPECT_EQ(Mathf::RoundToInt(1e20f), kMax);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), kMin);
  EXPECT_EQ(Mathf::CeilToInt(nan), 0);
  // A plain cast truncates toward zero and would give 0 here and on the next line.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
}

TEST(MathfTest, ClampLerpAndInverseLerpEdges) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 10), 0);
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);  // empty range
  // The value runs up to 2 and back down, so 3 is one step into the way back: 2 - 1 = 1.
  EXPECT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

}  // namespace
}  // namespace engine
