#include "battle/supply/track_math.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TrackMath;

TEST(TrackMathTest, CrossingTestIsHalfOpenAndWrapsLowRangeFirst) {
  const std::vector<float> pts = {0.005f, 0.3f, 0.5f, 0.99f};
  struct Case {
    float last, current;
    bool forward;
    int expected;
  };
  const Case cases[] = {
      {0.98f, 0.01f, true, 0},    // wrapped forward: [0, 0.01) is tested before [0.98, 1)
      {0.985f, 0.002f, true, 3},  // nothing below 0.002, so the point at 0.99 counts
      {0.01f, 0.99f, false, 0},   // wrapped backward over 0.005
      {0.3f, 0.4f, true, 1},      // a point at the start of the step counts
      {0.2f, 0.3f, true, -1},     // ... and not at its end
      {0.5f, 0.4f, false, -1},    // backward: the start of the step is excluded
      {0.4f, 0.3f, false, 1},     // ... and the end included
      {0.2f, 0.6f, true, 1},      // two crossed: the lowest index
      {0.4f, 0.4f, true, -1},     // standing still crosses nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsReachedToAPoint(c.last, c.current, c.forward, pts), c.expected)
        << c.last << " -> " << c.current << (c.forward ? " forward" : " backward");
  EXPECT_EQ(IsReachedToAPoint(0.1f, 0.9f, true, {}), -1);
}

TEST(TrackMathTest, NormalisedParametersAreCrossedAtTheSeam) {
  EXPECT_FLOAT_EQ(Normalize(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Normalize(-0.25f), 0.75f);
  EXPECT_GE(Normalize(-7.3f), 0.0f);
  EXPECT_LT(Normalize(-1e-9f), 1.0f);
  // A joint authored at exactly 1 is found by a cart passing the seam.
  EXPECT_EQ(IsReachedToAPoint(0.99f, 0.01f, true, {Normalize(1.0f)}), 0);
  // The step wrap keeps exactly 1 and never goes negative on a huge backward step.
  EXPECT_FLOAT_EQ(WrapStep(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(WrapStep(1.25f), 0.25f);
  float big = WrapStep(0.1f - 3.7f);
  EXPECT_GE(big, 0.0f);
  EXPECT_NEAR(big, 0.4f, 1e-5f);
}

TEST(TrackMathTest, TargetsGoTheShortWayAndJointsByCircularDistance) {
  EXPECT_TRUE(ShortWayIsForward(0.2f, 0.7f));      // exactly half ahead: forward
  EXPECT_FALSE(ShortWayIsForward(0.2f, 0.7001f));  // just over: backward
  EXPECT_TRUE(ShortWayIsForward(0.9f, 0.1f));      // round the seam
  EXPECT_EQ(NearestJointIndex(0.95f, {0.1f, 0.5f}), 0);
  EXPECT_EQ(NearestJointIndex(0.4f, {0.1f, 0.5f}), 1);
  EXPECT_EQ(NearestJointIndex(0.5f, {0.25f, 0.75f}), 0);  // tie: the lower index
  EXPECT_EQ(NearestJointIndex(0.5f, {}), -1);
}

TEST(TrackMathTest, ParkingOrderStartsOppositeTheStretch) {
  struct Case {
    float x, y;
    std::vector<float> carts, order;
  };
  const Case cases[] = {
      {0.4f, 0.6f, {0.9f, 0.1f, 0.5f}, {0.1f, 0.5f, 0.9f}},
      {0.1f, 0.3f, {0.8f, 0.2f}, {0.8f, 0.2f}},
  };
  for (const Case& c : cases) {
    float cut = ParkingCutPoint(c.x, c.y);
    std::vector<float> sorted = c.carts;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [cut](float a, float b) { return ParkingKey(a, cut) < ParkingKey(b, cut); });
    EXPECT_EQ(sorted, c.order);
  }
  EXPECT_FLOAT_EQ(ParkingCutPoint(0.1f, 0.3f), 0.7f);
  EXPECT_EQ(Slots(0.4f, 0.6f, 1), std::vector<float>{0.5f});
  std::vector<float> three = Slots(0.4f, 0.6f, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_FLOAT_EQ(three[0], 0.4f);
  EXPECT_FLOAT_EQ(three[1], 0.5f);
  EXPECT_FLOAT_EQ(three[2], 0.6f);
  EXPECT_TRUE(Slots(0.4f, 0.6f, 0).empty());
}
