/*
 * Computes eased progress from a named formula or from an authored curve. The public Evaluate
 * settles NaN and both ends itself, so the formulas need not land exactly on 0 or 1.
 * AnimationCurve filters and sorts its keys once, on construction, and its evaluation relies on
 * that order for a binary search.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

float OutBounce(float t) {
  // 7.5625 is 2.75 squared, so this first parabola reaches 1 at t = 1/2.75. The later ones start
  // and end at 1 and dip to 0.75, 0.9375 and 0.984375 in their middles.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}

// Phase shift of the elastic sine for amplitude a and period p; an amplitude below 1 is raised
// to 1, so the swing always reaches the target.
float ElasticShift(float& amplitude, float period) {
  // The raised amplitude is written back to the caller, so the shift must be computed before the
  // amplitude is used.
  if (amplitude < 1) {
    amplitude = 1;
    return period / 4;
  }
  // Chosen so that amplitude * sin(shift * 2 pi / period) is 1, which makes OutElastic start at -1
  // + 1 = 0. For amplitude 1 it equals the quarter period above.
  return period / kTwoPi * std::asin(1 / amplitude);
}

float InElastic(float t, float a, float p) {
  // A zero period would be a division by zero in the sine.
  if (p == 0) p = 0.3f;
  float s = ElasticShift(a, p);
  // Now t runs from -1 to 0, so the power grows from 2^-10 to 1 towards the end.
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}
float OutElastic(float t, float a, float p) {
  if (p == 0) p = 0.3f;
  float s = ElasticShift(a, p);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}
float InOutElastic(float t, float a, float p) {
  if (p == 0) p = 0.3f * 1.5f;
  float s = ElasticShift(a, p);
  // Now t runs from -1 to 1 and its sign picks the half; both halves give 0.5 at the middle.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

float InOutBack(float t, float s) {
  s *= 1.525f;
  t *= 2;
  // The halves meet at 0.5: here t = 1 gives 0.5 * (s + 1 - s), and below t = -1 gives 0.5 * (-1 +
  // 2).
  if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// Formulas valid for t strictly inside (0, 1).
float EvaluateInside(Ease ease, float t, float o, float p) {
  const float u = 1 - t;  // distance to the end, for the out eases
  switch (ease) {
    case Ease::Linear:
    case Ease::INTERNAL_Custom:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      // The second half mirrors the first through (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75
      // gives 0.875. The higher powers work the same way, with a factor that makes each half reach
      // 0.5.
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
    case Ease::InExpo:
      // Close to t = 0 this is still about 0.001, so the exact 0 has to come from Evaluate.
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1))
                      : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                      : 0.5f * (std::sqrt(1 - 4 * u * u) + 1);
    case Ease::InElastic:
      return InElastic(t, o, p);
    case Ease::OutElastic:
      return OutElastic(t, o, p);
    case Ease::InOutElastic:
      return InOutElastic(t, o, p);
    case Ease::InBack:
      // Negative while t < o / (o + 1), about 0.63 for the default overshoot: this is the pull
      // backwards.
      return t * t * ((o + 1) * t - o);
    case Ease::OutBack:
      return 1 + u * u * (-(o + 1) * u + o);
    case Ease::InOutBack:
      return InOutBack(t, o);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * InBounce(2 * t) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  // Reached only for a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return EvaluateInside(ease, t, overshootOrAmplitude, period);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  size_t dropped = 0;
  for (const Keyframe& k : keys) {
    // Tangents are not tested, because an infinite one is a valid way to mark a step.
    if (std::isfinite(k.time) && std::isfinite(k.value)) {
      keys_.push_back(k);
    } else {
      ++dropped;
    }
  }
  if (dropped > 0) {
    Log::Warning("AnimationCurve: dropped " + std::to_string(dropped) +
                 " key(s) with a time or value that is not a finite number");
  }
  // Stable, so keys with equal times keep their given order; the last of them starts the span that
  // follows, which gives a jump at that time.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the span is [k0, k1).
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float v, const Keyframe& k) { return v < k.time; });
  // The two checks above put time strictly between the first and last key, so next is neither
  // begin() nor end(), and the span is longer than zero.
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float span = k1.time - k0.time;
  // Either end can make the span a step: an infinite inTangent on the later key also holds the
  // earlier value.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125, so flat tangents give the
  // average of the two values.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time; multiplying by span fits them to s, which runs from 0 to
  // 1.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

float Evaluate(const AnimationCurve& curve, float t) {
  if (curve.empty()) return Evaluate(Ease::Linear, t);
  // NaN is replaced first because clamp would let it through.
  t = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
  // With the last key at time 2, t = 0.25 reads the curve at 0.5. The result is the key's own
  // value at the ends, not forced to 0 or 1.
  return curve.Evaluate(t * curve.keys().back().time);
}

}  // namespace engine
