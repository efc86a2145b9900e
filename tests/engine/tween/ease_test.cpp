#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,     Ease::OutSine,     Ease::InOutSine,
    Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,   Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,     Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,    Ease::InOutQuint,
    Ease::InExpo,       Ease::OutExpo,    Ease::InOutExpo,   Ease::InCirc,
    Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,     Ease::OutBack,     Ease::InOutBack,
    Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce, Ease::INTERNAL_Custom,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Ease e : kAllEases) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    // Progress outside [0, 1] is clamped, and no progress is no progress.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 3), 1.0f);
    EXPECT_EQ(Evaluate(e, nan), 0.0f);
    // Strong parameters still leave the ends in place.
    EXPECT_EQ(Evaluate(e, 1, 5, 0.1f), 1.0f);
  }
}

TEST(EaseTest, KnownValuesWithDefaultParameters) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::OutElastic, 0.25f, 0.7008444f},
      {Ease::OutElastic, 0.1f, 1.8461398f},
      {Ease::InElastic, 0.75f, -0.1223789f},
      {Ease::InOutElastic, 0.25f, 0.0257967f},
      {Ease::InOutElastic, 0.75f, 1.0018578f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, OutEasesMirrorTheirInEases) {
  const Ease pairs[][2] = {
      {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
      {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
      {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},
      {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic},
  };
  const Ease inOuts[] = {Ease::InOutSine,   Ease::InOutQuad,   Ease::InOutCubic, Ease::InOutQuart,
                         Ease::InOutQuint,  Ease::InOutExpo,   Ease::InOutCirc,  Ease::InOutBack,
                         Ease::InOutBounce, Ease::InOutElastic};
  // The elastic pairs mirror exactly only while the phase shift is a quarter period, that
  // is for an amplitude of at most 1, so the check uses 1 (back eases mirror for any overshoot).
  const float param = 1;
  for (int i = 1; i < 20; ++i) {
    float t = i / 20.0f;
    for (const auto& pair : pairs) {
      EXPECT_NEAR(Evaluate(pair[1], t, param), 1 - Evaluate(pair[0], 1 - t, param), 1e-5f)
          << "ease " << static_cast<int>(pair[1]) << " at " << t;
    }
    // In-out eases are point-symmetric about the middle.
    for (Ease e : inOuts) {
      EXPECT_NEAR(Evaluate(e, t, param), 1 - Evaluate(e, 1 - t, param), 1e-5f)
          << "ease " << static_cast<int>(e) << " at " << t;
    }
  }
}

float MaxOver(Ease e, float param, float period = kDefaultPeriod) {
  float best = -1e9f;
  for (int i = 0; i <= 1000; ++i) best = std::max(best, Evaluate(e, i / 1000.0f, param, period));
  return best;
}

TEST(EaseTest, BackAndElasticParametersShapeTheOvershoot) {
  // Back: default overshoot peaks at 1.1; a bigger overshoot goes further, 0 never passes 1.
  EXPECT_NEAR(MaxOver(Ease::OutBack, kDefaultOvershoot), 1.1f, 1e-3f);
  EXPECT_GT(MaxOver(Ease::OutBack, 2.0f), 1.1f);
  EXPECT_NEAR(MaxOver(Ease::OutBack, 0.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), Evaluate(Ease::OutCubic, 0.5f), 1e-6f);

  // Elastic: an amplitude below 1 acts as 1; a bigger one swings further.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 0.25f, 0.7f), Evaluate(Ease::OutElastic, 0.25f, 1));
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 1), 0.9116117f, 1e-6f);
  EXPECT_GT(MaxOver(Ease::OutElastic, 5), MaxOver(Ease::OutElastic, 2));
  EXPECT_GT(MaxOver(Ease::OutElastic, 1), 1.0f);
  // An explicit period replaces the default 0.3.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 2, 0.5f), 1.1767767f, 1e-6f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 0.4f, 1, 0.3f), Evaluate(Ease::OutElastic, 0.4f, 1));
}

TEST(EaseTest, DefaultEaseIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(Evaluate(kDefaultEase, 0.5f), 0.75f);
}

TEST(AnimationCurveTest, HermiteSpansAndClampedEnds) {
  // Flat tangents: a smoothstep between the keys.
  AnimationCurve smooth({{0, 0, 0, 0}, {2, 10, 0, 0}});
  EXPECT_FLOAT_EQ(smooth.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 10 * (3 * 0.0625f - 2 * 0.015625f));
  EXPECT_FLOAT_EQ(smooth.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(smooth.Evaluate(5), 10);
  // Tangents equal to the slope reproduce a straight line.
  AnimationCurve line({{0, 1, 2, 2}, {1, 3, 2, 2}, {3, 7, 2, 2}});
  for (float x : {0.1f, 0.5f, 1.0f, 1.7f, 2.9f}) EXPECT_NEAR(line.Evaluate(x), 1 + 2 * x, 1e-5f);
  // A jump curve: up and back down, tangents give the slope at the keys.
  AnimationCurve jump({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
  EXPECT_FLOAT_EQ(jump.Evaluate(0.5f), 1);
  EXPECT_NEAR((jump.Evaluate(0.001f) - jump.Evaluate(0)) / 0.001f, 4, 0.05f);
  EXPECT_NEAR(jump.Evaluate(0.25f), jump.Evaluate(0.75f), 1e-6f);
}

TEST(AnimationCurveTest, AuthoringFaultsGiveSafeValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_EQ(AnimationCurve({{3, 7, 0, 0}}).Evaluate(-2), 7);
  // Keys out of order are sorted.
  AnimationCurve unsorted({{1, 10, 0, 0}, {0, 0, 0, 0}});
  EXPECT_FLOAT_EQ(unsorted.Evaluate(0.5f), 5);
  // Two keys at one time: no division by zero; the later key wins from that time on.
  AnimationCurve jumpAt1({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_FLOAT_EQ(jumpAt1.Evaluate(1), 5);
  EXPECT_TRUE(std::isfinite(jumpAt1.Evaluate(0.999f)));
  // An infinite tangent steps.
  AnimationCurve stepped({{0, 2, 0, inf}, {1, 9, 0, 0}});
  EXPECT_EQ(stepped.Evaluate(0.7f), 2);
  // A key that is not a number is dropped, with one warning.
  LogCapture log;
  AnimationCurve broken({{0, 0, 0, 0}, {nan, 3, 0, 0}, {1, 1, 0, 0}});
  EXPECT_EQ(broken.keys().size(), 2u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FLOAT_EQ(broken.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, CurveAsAnEaseSpansToTheLastKey) {
  AnimationCurve curve({{0, 0, 0, 0}, {2, 1, 0, 0}});
  EXPECT_FLOAT_EQ(Evaluate(curve, 0.5f), curve.Evaluate(1));
  EXPECT_EQ(Evaluate(curve, 0), 0);
  EXPECT_EQ(Evaluate(curve, 1), 1);
  EXPECT_EQ(Evaluate(curve, 2), 1);
  // An authored curve may overshoot, and the ease keeps it.
  AnimationCurve overshoot({{0, 0, 0, 0}, {0.6f, 1.3f, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(Evaluate(overshoot, 0.6f), 1.3f);
  // No keys: linear, not frozen at 0.
  EXPECT_FLOAT_EQ(Evaluate(AnimationCurve(), 0.25f), 0.25f);
}

}  // namespace
}  // namespace engine
