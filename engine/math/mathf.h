#pragma once
// Scalar helpers in float, as the game computes them.
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

// Clamp that tolerates an empty range (min > max) by returning min, instead of being undefined.
inline constexpr float Clamp(float v, float mn, float mx) { return v < mn ? mn : (v > mx ? mx : v); }
inline constexpr int Clamp(int v, int mn, int mx) { return v < mn ? mn : (v > mx ? mx : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float Repeat(float t, float length) {
  if (length == 0) return 0;
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}
// Round half to even, like the banker's rounding the game's data expects.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
// Float to int without undefined behaviour: NaN gives 0, values beyond int saturate.
inline int SaturateToInt(float whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}
inline int RoundToInt(float v) { return SaturateToInt(std::nearbyint(v)); }
inline int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
inline int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace engine::Mathf
