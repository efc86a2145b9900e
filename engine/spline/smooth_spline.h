#pragma once
// Builds a closed spline through points with smooth automatic tangents: each knot's handle runs
// parallel to the line between its neighbours, one sixth of that line long (the Bezier form of
// a Catmull-Rom curve). Evenly spaced points on a circle give a close circle.
#include <vector>

#include "engine/spline/spline.h"

namespace engine {

Spline MakeSmoothClosedSpline(const std::vector<Vector3>& points);

}  // namespace engine
