/*
 * Shapes a closed spline into a rounded rectangle and draws it as a line. BuildSpline passes the
 * track's own measures to LayRoundedRectangle, which places two knots per corner, and DrawSpline
 * samples the resulting curve into the line's points.
 */
#include "battle/supply/build_track.h"

#include <algorithm>

#include "engine/base/log.h"

using engine::Vector3;

bool BuildTrack::LayRoundedRectangle(engine::Spline& spline, float width, float height,
                                     float radius, engine::Vector2 offset) {
  // Checked before any change, so a refused spline keeps its shape.
  if (spline.Count() != 8) {
    engine::Log::Error("Spline must have exactly 8 knots.");
    return false;
  }
  const float w = width / 2, h = height / 2;
  // Limited to half of each side so that corners cannot overlap: width 10, height 4 and radius 3
  // give w = 5, h = 2 and r = 2.
  const float r = std::min({radius, w, h});
  const float k = r * BEZIER_ARC_FACTOR;
  struct Row {
    float x, y;
    Vector3 in, out;
  };
  // The knots run clockwise from the upper end of the left side. Each pair of handles points in
  // opposite directions along its side, so straight and arc join smoothly.
  const Row rows[8] = {
      {-w, h - r, {0, -k, 0}, {0, k, 0}}, {r - w, h, {-k, 0, 0}, {k, 0, 0}},
      {w - r, h, {-k, 0, 0}, {k, 0, 0}},  {w, h - r, {0, k, 0}, {0, -k, 0}},
      {w, r - h, {0, k, 0}, {0, -k, 0}},  {w - r, -h, {k, 0, 0}, {-k, 0, 0}},
      {r - w, -h, {k, 0, 0}, {-k, 0, 0}}, {-w, r - h, {0, -k, 0}, {0, k, 0}},
  };
  spline.SetClosed(true);
  for (int i = 0; i < 8; ++i) {
    engine::BezierKnot knot = spline.knot(i);
    knot.position = Vector3(offset.x + rows[i].x, offset.y + rows[i].y, 0);
    // Tangents are given in the knot's own frame; the table's are in the curve's frame.
    engine::Quaternion inv = engine::Quaternion::Inverse(knot.rotation);
    knot.tangentIn = inv * rows[i].in;
    knot.tangentOut = inv * rows[i].out;
    spline.SetKnot(i, knot);
  }
  return true;
}

void BuildTrack::BuildSpline() {
  if (!splineHolder) {
    engine::Log::Error("BuildTrack: no spline is assigned.");
    return;
  }
  LayRoundedRectangle(splineHolder->container.spline(), width, height, radius, offset);
}

std::vector<Vector3> BuildTrack::SamplePoints(const engine::SplineContainer& container,
                                              int resolution) {
  // Resolution 4 samples 0, 0.25, 0.5 and 0.75; 1 is left out because on a closed curve it repeats
  // the start, and the line's loop flag closes the gap.
  std::vector<Vector3> pts;
  for (int i = 0; i < resolution; ++i)
    pts.push_back(container.EvaluatePosition(static_cast<float>(i) / resolution));
  return pts;
}

void BuildTrack::DrawSpline(int resolution) {
  if (!splineHolder || !line || resolution <= 0) return;
  line->useWorldSpace = true;
  line->loop = true;
  line->SetPositions(SamplePoints(splineHolder->container, resolution));
}
