#pragma once
// A cubic Bezier spline in its own local space, open or closed, evaluated at a parameter t that
// runs evenly along the length: t = 0 is the first knot, t = 1 the end (the first knot again
// when closed). A closed curve wraps t with t - floor(t); an open one clamps it to [0, 1].
//
// Not thread safe: the length table is built lazily on the first query after a change.
#include <cstdint>
#include <vector>

#include "engine/spline/bezier_knot.h"
#include "engine/spline/cubic_bezier.h"

namespace engine {

struct Matrix4x4;

// The nearest point of a curve and its parameter t in [0, 1] (in [0, 1) when closed).
struct SplineNearest {
  Vector3 point;
  float t = 0;
};

class Spline {
 public:
  // Nearest-point search defaults: samples per segment and refinement passes.
  static constexpr int kDefaultResolution = 4;
  static constexpr int kDefaultIterations = 2;

  Spline() = default;
  explicit Spline(std::vector<BezierKnot> knots, bool closed = false);

  const std::vector<BezierKnot>& knots() const { return knots_; }
  int Count() const { return static_cast<int>(knots_.size()); }
  // Out-of-range indices log an error; the getter then returns a neutral knot at the origin.
  const BezierKnot& knot(int index) const;
  void SetKnot(int index, const BezierKnot& knot);
  void AddKnot(const BezierKnot& knot);
  void SetKnots(std::vector<BezierKnot> knots);

  bool closed() const { return closed_; }
  void SetClosed(bool closed);

  // Open: one segment per pair of neighbours; closed: one more back to the first knot. Fewer
  // than two knots make no segment.
  int SegmentCount() const;
  // Changes whenever the curve changes; copies of one curve share it.
  uint64_t revision() const { return revision_; }

  float Length() const;
  Vector3 EvaluatePosition(float t) const;
  // Unit direction of increasing t; zero when the curve has no length.
  Vector3 EvaluateTangent(float t) const;

  // A coarse pass of `resolution` samples per segment, then `iterations` passes that subdivide
  // around the best candidates.
  SplineNearest GetNearestPoint(Vector3 point, int resolution = kDefaultResolution,
                                int iterations = kDefaultIterations) const;

  // The same curve with every control point mapped by an affine placement (a Bezier's image
  // under an affine map is the Bezier of the mapped control points). Knot rotations are folded
  // into the tangents.
  Spline Transformed(const Matrix4x4& placement) const;

 private:
  // Where a parameter lands: a segment and the Bezier parameter inside it.
  struct SegmentPoint {
    int segment = 0;
    float u = 0;
  };

  void Changed();
  void EnsureTable() const;
  SegmentPoint Locate(float t) const;
  float DistanceAt(SegmentPoint at) const;
  float WrapOrClamp(float t) const;

  std::vector<BezierKnot> knots_;
  bool closed_ = false;
  uint64_t revision_ = 0;

  // Lazily built from the knots.
  mutable bool tableValid_ = false;
  mutable std::vector<CubicBezier> segments_;
  // Length from the start to each sample: kSamples per segment, shared ends, one final entry.
  mutable std::vector<float> cumulative_;
  mutable float length_ = 0;
  // Nearest-point coarse samples: resolution + 1 points per segment, ends repeated.
  mutable int coarseResolution_ = 0;
  mutable std::vector<Vector3> coarse_;
};

}  // namespace engine
