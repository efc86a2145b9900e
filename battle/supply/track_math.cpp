/*
 * Pure functions on curve parameters, with no shared state. The crossing tests build on a binary
 * search, so their points must be sorted ascending and lie in [0, 1), which Normalize ensures for
 * the range but not for the order.
 */
#include "battle/supply/track_math.h"

#include <algorithm>
#include <cmath>

namespace TrackMath {

float Normalize(float t) {
  if (!std::isfinite(t)) return 0;
  // 1.25 gives 0.25, -0.25 gives 0.75 and exactly 1 gives 0.
  float w = t - std::floor(t);
  return w >= 1.0f ? 0.0f : w;  // rounding can give exactly 1 for tiny negatives
}

float WrapStep(float t) {
  if (t >= 0 && t <= 1) return t;
  return Normalize(t);
}

int SearchTravelledPointIndex(float distance, const std::vector<float>& points) {
  return static_cast<int>(std::lower_bound(points.begin(), points.end(), distance) -
                          points.begin());
}

namespace {
// Lowest index with from <= p < to (from <= to), or -1.
int FirstInRange(float from, float to, const std::vector<float>& points) {
  // Equal indices mean that no point lies between the two bounds.
  int a = SearchTravelledPointIndex(from, points);
  int b = SearchTravelledPointIndex(to, points);
  return a != b ? a : -1;
}
}  // namespace

int IsReachedToAPoint(float last, float current, bool forward, const std::vector<float>& points) {
  if (points.empty()) return -1;
  float from = forward ? last : current;
  float to = forward ? current : last;
  // Once a backward move is swapped, from > to can only mean a wrap: forward 0.9 to 0.1 tests [0,
  // 0.1) and then [0.9, 1).
  if (from <= to) return FirstInRange(from, to, points);
  int low = FirstInRange(0.0f, to, points);
  if (low >= 0) return low;
  // [from, 1): every point at or above from (points lie below 1).
  int a = SearchTravelledPointIndex(from, points);
  int b = SearchTravelledPointIndex(1.0f, points);
  return a != b ? a : -1;
}

bool ShortWayIsForward(float from, float to) {
  // From 0.9 to 0.1 the gap is -0.8 + 1 = 0.2, so forward; from 0.1 to 0.9 it is 0.8, so backward.
  float d = to - from;
  if (d < 0) d += 1;
  return d <= 0.5f;
}

int NearestJointIndex(float travelled, const std::vector<float>& joints) {
  if (joints.empty()) return -1;
  int best = 0;
  float bestDistance = 2;
  for (int i = 0; i < static_cast<int>(joints.size()); ++i) {
    // c is the gap going forward and 1 - c the gap going backward; the smaller one counts.
    float c = joints[i] - travelled;
    if (c < 0) c += 1;
    float d = std::min(c, 1 - c);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::vector<float> Slots(float x, float y, int count) {
  std::vector<float> out;
  if (count <= 0) return out;
  if (count == 1) {
    out.push_back((x + y) / 2);
    return out;
  }
  // Three slots over [0.2, 0.6] are 0.2, 0.4 and 0.6. A single slot is handled above because count
  // - 1 would be 0 here.
  float step = (y - x) / static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) out.push_back(x + step * static_cast<float>(i));
  return out;
}

float ParkingCutPoint(float x, float y) {
  // For [0.2, 0.4] the middle 0.3 less 0.5 is -0.2, which wraps to 0.8.
  float m = (x + y) / 2 - 0.5f;
  if (m < 0) m += 1;
  return m;
}

float ParkingKey(float t, float cut) {
  // With the cut at 0.8, 0.9 keeps its key and 0.1 becomes 1.1, so it sorts after 0.9 across the
  // seam.
  return t < cut ? t + 1 : t;
}

}  // namespace TrackMath
