#include "engine/spline/spline.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/math/matrix.h"

namespace engine {
namespace {

// Length-table samples per segment: the length is the sum of the sample chords, and a length
// inside one interval is measured by the chord from the interval's start.
constexpr int kSamples = 64;
// Candidates of the coarse nearest-point pass that are refined; more than one so that a point
// about equally far from two stretches of the curve still finds the nearer.
constexpr int kCandidates = 3;
// Sub-intervals per refinement pass over a window of three intervals.
constexpr int kSubdivisions = 16;
constexpr int kMaxResolution = 1024;
constexpr int kMaxIterations = 16;

std::atomic<uint64_t> gRevisions{0};

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
Vector3 FiniteOrZero(Vector3 v) {
  return {std::isfinite(v.x) ? v.x : 0, std::isfinite(v.y) ? v.y : 0, std::isfinite(v.z) ? v.z : 0};
}

// Unit vector, or zero for a vector too short to have a direction.
Vector3 Direction(Vector3 v) {
  float sq = v.sqrMagnitude();
  return sq > 1e-20f ? v / std::sqrt(sq) : Vector3{};
}

// Squared distance from p to the chord a-b, and where along the chord (0-1) it is closest.
float ChordDistance(Vector3 p, Vector3 a, Vector3 b, float& along) {
  Vector3 ab = b - a;
  float lenSq = ab.sqrMagnitude();
  along = lenSq > 0 ? std::clamp(Vector3::Dot(p - a, ab) / lenSq, 0.0f, 1.0f) : 0.0f;
  return (a + ab * along - p).sqrMagnitude();
}

struct Interval {
  int segment = 0;
  float u0 = 0, u1 = 0;
  float distanceSq = 0;
};

// Narrows an interval of one segment by passes over a window of its width on each side.
Interval Refine(const CubicBezier& bezier, Interval best, Vector3 p, int iterations) {
  for (int pass = 0; pass < iterations; ++pass) {
    float width = best.u1 - best.u0;
    float lo = std::max(0.0f, best.u0 - width), hi = std::min(1.0f, best.u1 + width);
    float step = (hi - lo) / kSubdivisions;
    Vector3 a = bezier.Position(lo);
    best.distanceSq = INFINITY;
    Interval found = best;
    for (int i = 0; i < kSubdivisions; ++i) {
      float u0 = lo + step * i, u1 = i + 1 == kSubdivisions ? hi : lo + step * (i + 1);
      Vector3 b = bezier.Position(u1);
      float along;
      float d = ChordDistance(p, a, b, along);
      if (d < found.distanceSq) found = {best.segment, u0, u1, d};
      a = b;
    }
    best = found;
  }
  return best;
}

}  // namespace

Spline::Spline(std::vector<BezierKnot> knots, bool closed)
    : knots_(std::move(knots)), closed_(closed) {
  Changed();
}

const BezierKnot& Spline::knot(int index) const {
  static const BezierKnot kNone{};
  if (index < 0 || index >= Count()) {
    Log::Error("Spline: knot index " + std::to_string(index) + " is outside 0.." +
               std::to_string(Count() - 1));
    return kNone;
  }
  return knots_[index];
}

void Spline::SetKnot(int index, const BezierKnot& knot) {
  if (index < 0 || index >= Count()) {
    Log::Error("Spline: cannot set knot " + std::to_string(index) + " of a spline with " +
               std::to_string(Count()) + " knots");
    return;
  }
  knots_[index] = knot;
  Changed();
}

void Spline::AddKnot(const BezierKnot& knot) {
  knots_.push_back(knot);
  Changed();
}

void Spline::SetKnots(std::vector<BezierKnot> knots) {
  knots_ = std::move(knots);
  Changed();
}

void Spline::SetClosed(bool closed) {
  if (closed_ == closed) return;
  closed_ = closed;
  Changed();
}

int Spline::SegmentCount() const {
  int n = Count();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

void Spline::Changed() {
  revision_ = ++gRevisions;
  tableValid_ = false;
}

void Spline::EnsureTable() const {
  if (tableValid_) return;
  tableValid_ = true;
  coarseResolution_ = 0;
  segments_.clear();
  cumulative_.assign(1, 0.0f);
  length_ = 0;

  if (knots_.empty()) {
    Log::Warning("Spline: no knots; every position is the origin");
    return;
  }
  bool broken = false;
  auto clean = [&broken](Vector3 v) {
    broken = broken || !IsFinite(v);
    return FiniteOrZero(v);
  };
  const int n = Count();
  const int count = SegmentCount();
  segments_.reserve(count);
  for (int i = 0; i < count; ++i) {
    const BezierKnot& a = knots_[i];
    const BezierKnot& b = knots_[(i + 1) % n];
    Vector3 p0 = clean(a.position), p3 = clean(b.position);
    Vector3 out = clean(a.rotation.normalized() * a.tangentOut);
    Vector3 in = clean(b.rotation.normalized() * b.tangentIn);
    segments_.push_back({p0, p0 + out, p3 + in, p3});
  }
  if (broken) Log::Warning("Spline: a knot holds a value that is not a finite number; used 0");

  cumulative_.reserve(static_cast<size_t>(count) * kSamples + 1);
  for (const CubicBezier& s : segments_) {
    Vector3 prev = s.p0;
    for (int j = 1; j <= kSamples; ++j) {
      Vector3 next = s.Position(static_cast<float>(j) / kSamples);
      length_ += Vector3::Distance(prev, next);
      cumulative_.push_back(length_);
      prev = next;
    }
  }
  if (count == 0) {
    Log::Warning("Spline: a single knot; the curve is one point");
  } else if (length_ <= 0) {
    Log::Warning("Spline: the curve has no length; every position is its first knot");
  }
}

float Spline::WrapOrClamp(float t) const {
  if (!std::isfinite(t)) return 0;
  if (closed_) {
    t -= std::floor(t);
    return t < 1 ? t : 0;  // rounding can leave exactly 1
  }
  return std::clamp(t, 0.0f, 1.0f);
}

Spline::SegmentPoint Spline::Locate(float t) const {
  const int count = static_cast<int>(segments_.size());
  if (count == 0 || length_ <= 0) return {};
  const float d = WrapOrClamp(t) * length_;
  // First sample beyond d; the interval before it has a positive length, so zero-length
  // stretches are never landed in.
  auto next = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  if (next == cumulative_.end()) return {count - 1, 1.0f};
  const int k1 = static_cast<int>(next - cumulative_.begin());
  const int k0 = k1 - 1;
  const int segment = k0 / kSamples;
  const float uLo = static_cast<float>(k0 % kSamples) / kSamples;
  const float uHi = uLo + 1.0f / kSamples;
  const float want = d - cumulative_[k0];
  // Linear guess, then Newton steps on the chord from the interval's start: the Bezier's speed
  // can change a lot inside one interval where a long segment has short handles.
  const CubicBezier& s = segments_[segment];
  const Vector3 start = s.Position(uLo);
  float u = uLo + (uHi - uLo) * want / (cumulative_[k1] - cumulative_[k0]);
  for (int step = 0; step < 2; ++step) {
    float speed = s.Derivative(u).magnitude();
    if (speed <= 0) break;
    u = std::clamp(u - (Vector3::Distance(s.Position(u), start) - want) / speed, uLo, uHi);
  }
  return {segment, u};
}

float Spline::DistanceAt(SegmentPoint at) const {
  const float scaled = std::clamp(at.u, 0.0f, 1.0f) * kSamples;
  const int j = std::min(static_cast<int>(scaled), kSamples - 1);
  const size_t k = static_cast<size_t>(at.segment) * kSamples + j;
  const CubicBezier& s = segments_[at.segment];
  const float along =
      Vector3::Distance(s.Position(at.u), s.Position(static_cast<float>(j) / kSamples));
  return std::min(cumulative_[k] + along, cumulative_[k + 1]);
}

float Spline::Length() const {
  EnsureTable();
  return length_;
}

Vector3 Spline::EvaluatePosition(float t) const {
  EnsureTable();
  if (segments_.empty()) return knots_.empty() ? Vector3{} : FiniteOrZero(knots_[0].position);
  SegmentPoint at = Locate(t);
  return segments_[at.segment].Position(at.u);
}

Vector3 Spline::EvaluateTangent(float t) const {
  EnsureTable();
  if (segments_.empty() || length_ <= 0) return {};
  SegmentPoint at = Locate(t);
  const CubicBezier& s = segments_[at.segment];
  // A handle of zero length stops the curve at its knot (B' = 0). It then moves off along B''
  // (arriving along -B'' at the segment's end), and along its own chord when even that is zero.
  Vector3 dir = Direction(s.Derivative(at.u));
  if (dir.sqrMagnitude() == 0) {
    Vector3 bend = s.SecondDerivative(at.u);
    dir = Direction(at.u < 1 ? bend : -bend);
  }
  if (dir.sqrMagnitude() == 0) dir = Direction(s.p3 - s.p0);
  return dir;
}

SplineNearest Spline::GetNearestPoint(Vector3 point, int resolution, int iterations) const {
  EnsureTable();
  if (segments_.empty()) return {EvaluatePosition(0), 0};
  if (!IsFinite(point)) {
    Log::Warning("Spline: nearest point asked for a point that is not a finite number");
    return {EvaluatePosition(0), 0};
  }
  resolution = std::clamp(resolution, 1, kMaxResolution);
  iterations = std::clamp(iterations, 0, kMaxIterations);

  // Coarse pass: the chords of evenly spaced samples, keeping the few nearest.
  // Sample points are kept for the last resolution asked, as callers keep to one.
  if (coarseResolution_ != resolution) {
    coarseResolution_ = resolution;
    coarse_.clear();
    for (const CubicBezier& s : segments_) {
      for (int i = 0; i <= resolution; ++i) {
        coarse_.push_back(s.Position(static_cast<float>(i) / resolution));
      }
    }
  }
  std::array<Interval, kCandidates> best;
  best.fill({0, 0, 0, INFINITY});
  const Vector3* sample = coarse_.data();
  for (int seg = 0; seg < static_cast<int>(segments_.size()); ++seg, ++sample) {
    for (int i = 0; i < resolution; ++i, ++sample) {
      float along;
      float d = ChordDistance(point, sample[0], sample[1], along);
      if (d >= best.back().distanceSq) continue;
      // Insert in order of distance, dropping the farthest.
      int slot = kCandidates - 1;
      for (; slot > 0 && best[slot - 1].distanceSq > d; --slot) best[slot] = best[slot - 1];
      best[slot] = {seg, static_cast<float>(i) / resolution, static_cast<float>(i + 1) / resolution,
                    d};
    }
  }

  SegmentPoint found;
  float foundSq = INFINITY;
  Vector3 foundPoint;
  for (const Interval& candidate : best) {
    if (!std::isfinite(candidate.distanceSq)) continue;
    const CubicBezier& s = segments_[candidate.segment];
    Interval fine = Refine(s, candidate, point, iterations);
    float along;
    ChordDistance(point, s.Position(fine.u0), s.Position(fine.u1), along);
    float u = fine.u0 + (fine.u1 - fine.u0) * along;
    Vector3 onCurve = s.Position(u);
    float d = (onCurve - point).sqrMagnitude();
    if (d < foundSq) {
      foundSq = d;
      found = {candidate.segment, u};
      foundPoint = onCurve;
    }
  }
  float t = length_ > 0 ? DistanceAt(found) / length_ : 0.0f;
  return {foundPoint, WrapOrClamp(t)};
}

Spline Spline::Transformed(const Matrix4x4& placement) const {
  std::vector<BezierKnot> mapped;
  mapped.reserve(knots_.size());
  for (const BezierKnot& k : knots_) {
    Quaternion r = k.rotation.normalized();
    mapped.push_back({placement.MultiplyPoint(k.position),
                      placement.MultiplyVector(r * k.tangentIn),
                      placement.MultiplyVector(r * k.tangentOut), Quaternion::identity()});
  }
  return Spline(std::move(mapped), closed_);
}

}  // namespace engine
