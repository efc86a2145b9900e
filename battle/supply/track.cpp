/*
 * Turns the authored joint lines into sorted-by-child curve parameters and forwards drop
 * highlighting to the Droppable that Awake creates. Before Awake, drop status changes are ignored.
 */
#include "battle/supply/track.h"

#include "battle/supply/track_math.h"
#include "engine/base/log.h"
#include "engine/render/line_renderer.h"

std::vector<float> Track::GetPathJoints() const {
  std::vector<float> out;
  if (!jointHolderT || !splineHolder) return out;
  const engine::Spline& curve = splineHolder->container.spline();
  for (int i = 0; i < jointHolderT->childCount(); ++i) {
    engine::Transform* joint = jointHolderT->GetChild(i);
    auto* line = joint->GetComponent<engine::LineRenderer>();
    // A skipped joint leaves no gap in the result, so after one the result index no longer equals
    // the child index.
    if (!line || line->positionCount() < 2) {
      engine::Log::Warning("Track " + name() + ": joint " + joint->name() +
                           " has no two-point line; left out");
      continue;
    }
    engine::Vector3 a = line->GetPosition(0), b = line->GetPosition(1);
    engine::SplineNearest na = curve.GetNearestPoint(a, 4, 2);
    engine::SplineNearest nb = curve.GetNearestPoint(b, 4, 2);
    // The end lying nearer the curve is taken as the one on the track: distances of 0.8 and 0.1
    // pick the second end.
    float da = engine::Vector3::Distance(a, na.point), db = engine::Vector3::Distance(b, nb.point);
    // Strictly closer; on a tie the second end.
    out.push_back(TrackMath::Normalize(da < db ? na.t : nb.t));
  }
  return out;
}

void Track::SetDroppableStatus(bool droppableStatus, bool inRange) {
  if (droppable_) droppable_->SetDroppableStatus(droppableStatus, inRange);
}

void Track::Awake() {
  droppable_ = std::make_unique<::Droppable>(transform(),
                                             splineHolder ? splineHolder->transform() : nullptr);
}
