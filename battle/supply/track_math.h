#pragma once
// Curve-parameter arithmetic shared by carts and the fleet: wrapping, half-open crossing tests
// over sorted points, the short way to a target, the nearest joint and the parking slots.
// A parameter runs 0..1 round a closed track.
#include <vector>

namespace TrackMath {

// Into [0, 1) (t - floor(t)); a huge step still lands inside. Used for authored and computed
// points, so that 1.0 is crossed like 0.
float Normalize(float t);
// A cart's new parameter after a step: unchanged inside [0, 1] (exactly 1 stays 1), else
// wrapped with t - floor(t).
float WrapStep(float t);

// The number of points below `distance` (an exact hit gives that point's index).
int SearchTravelledPointIndex(float distance, const std::vector<float>& points);
// Index of the point crossed when moving from `last` to `current` (points sorted ascending),
// or -1. Forward counts last <= p < current, backward current <= p < last; a move that
// wrapped past 0/1 tests [0, to) before [from, 1).
int IsReachedToAPoint(float last, float current, bool forward, const std::vector<float>& points);

// Forward when the target is at most half a lap ahead.
bool ShortWayIsForward(float from, float to);
// The joint nearest round the track (lower index on ties); -1 without joints.
int NearestJointIndex(float travelled, const std::vector<float>& joints);

// Parking and spawn slots over the stretch [x, y] for `count` carts.
std::vector<float> Slots(float x, float y, int count);
// The point opposite the stretch's middle, in [0, 1).
float ParkingCutPoint(float x, float y);
// Ordering key of a cart's parameter for parking: the lap starts at the cut point.
float ParkingKey(float t, float cut);

}  // namespace TrackMath
