/*
 * Implements the helpers that need no template, many of them built on one another.
 * PickRandomIndexes draws through the int RandomExtended, LerpInDoubleRange chains three
 * LerpInRange calls, ClearChildren goes through ChildObject and DestroyMonoObj, and both time
 * conversions count from StartTime. The class keeps no changing state of its own, but the random
 * helpers advance the engine's shared generator. Impossible pick counts and times are logged and
 * replaced by a usable value.
 */
#include "toolkit/tools/utility.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/spline/spline_container.h"
#include "toolkit/tools/spline_container_component.h"

namespace Tools {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in DateTime ticks

engine::DateTime UtcNow() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds, so 1,500 ns become 15 ticks; the remainder is dropped.
  int64_t hundredNs = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return engine::DateTime{kUnixEpochTicks + hundredNs, engine::DateTimeKind::Utc};
}

}  // namespace

const engine::DateTime Utility::StartTime{kUnixEpochTicks, engine::DateTimeKind::Unspecified};
// Read once during static initialisation, so it does not advance while the program runs.
const engine::DateTime Utility::CurrentTime = UtcNow();

// ---- random ranges --------------------------------------------------------------------------

float Utility::RandomExtended(float min, float max) {
  float lower = std::min(min, max), upper = std::max(min, max);
  float range = upper - lower;
  if (range == 0) return lower;
  // The draw covers three widths of the range and fmod folds it back into one. For 2 and 5 the
  // range is 3; a draw of 7.5 leaves 1.5 and gives 3.5.
  float draw = engine::Random::Range(0.0f, 3.0f * range);
  float r = std::fmod(draw, range) + lower;
  // Float rounding can land exactly on the excluded upper bound.
  return r >= upper ? lower : r;
}

int Utility::RandomExtended(int min, int max) {
  // Widened before subtracting: the distance from the lowest int to the highest does not fit an
  // int.
  int64_t lower = std::min(min, max), upper = std::max(min, max);
  int64_t range = upper - lower;
  if (range == 0) return static_cast<int>(lower);
  // The engine's generator, not one of our own, so that the run's seed covers this form too.
  std::uniform_int_distribution<int64_t> draw(0, 3 * range - 1);
  // The draw plus one runs from 1 to 3 * range, so each remainder occurs exactly three times and
  // stays equally likely. For 2 and 5, a draw of 6 becomes 7, remainder 1, result 3.
  return static_cast<int>((draw(engine::Random::Generator()) + 1) % range + lower);
}

std::vector<int> Utility::PickRandomIndexes(int startInd, int endInd, int numberOfPick) {
  int lower = std::min(startInd, endInd), upper = std::max(startInd, endInd);
  // Both ends count here, unlike in RandomExtended: 10 to 13 is four values.
  int64_t count64 = static_cast<int64_t>(upper) - lower + 1;
  // A working array wider than any int count cannot be picked from.
  if (count64 > std::numeric_limits<int>::max()) {
    engine::Log::Error("PickRandomIndexes was given a range too wide to pick from");
    return {};
  }
  int count = static_cast<int>(count64);
  if (numberOfPick < 0 || numberOfPick > count) {
    engine::Log::Error("PickRandomIndexes asked for " + std::to_string(numberOfPick) +
                       " picks out of " + std::to_string(count) + " values; clamped");
    numberOfPick = std::clamp(numberOfPick, 0, count);
  }
  std::vector<int> working(static_cast<size_t>(count));
  std::iota(working.begin(), working.end(), lower);
  std::vector<int> result(static_cast<size_t>(numberOfPick));
  for (int i = 0; i < numberOfPick; ++i) {
    // A partial shuffle: slot i swaps with a random slot from i onward, so a value already picked
    // cannot come up again. With 10, 11, 12, 13 and r = 2 at i = 0, the array becomes 12, 11, 10,
    // 13 and 12 is the first pick. The upper bound is excluded, so r stays a valid index.
    int r = RandomExtended(i, count);
    std::swap(working[static_cast<size_t>(i)], working[static_cast<size_t>(r)]);
    result[static_cast<size_t>(i)] = working[static_cast<size_t>(i)];
  }
  return result;
}

// ---- tables and mapping -------------------------------------------------------------------

int Utility::SearchIndexInRange(std::span<const float> sumOfProbabilitiesArr, float probVal) {
  for (size_t i = 0; i < sumOfProbabilitiesArr.size(); ++i) {
    // The table must hold ascending running sums, not single probabilities. With 0.2, 0.5, 1.0 a
    // value of 0.5 gives index 1 and 0.51 gives index 2.
    if (probVal <= sumOfProbabilitiesArr[i]) return static_cast<int>(i);
  }
  // A value above the last sum, for instance when rounding left the total just under 1, still gets
  // an entry.
  return static_cast<int>(sumOfProbabilitiesArr.size()) - 1;
}

float Utility::LerpInRange(float val, float inputA, float inputB, float outputA, float outputB,
                           bool clamped) {
  // 5 in 0 to 10 mapped onto 100 to 200 gives 150. The input bounds must differ, because their
  // distance is the divisor.
  float result = (val - inputA) * (outputB - outputA) / (inputB - inputA) + outputA;
  // The output range may run downward, while std::clamp needs its lower bound first.
  if (clamped) result = std::clamp(result, std::min(outputA, outputB), std::max(outputA, outputB));
  return result;
}

float Utility::LerpInDoubleRange(float firstVal, float firstInputMin, float firstInputMax,
                                 float firstOutputMin, float firstOutputMax, float secondVal,
                                 float secondInputMin, float secondInputMax, float secondOutputMin,
                                 float secondOutputMax, float finalVal, float finalInputMin,
                                 float finalInputMax) {
  // The first two mappings produce the ends of the output range for the third. If they give 0.5
  // and 1.5, a finalVal halfway through its input range returns 1.
  float first =
      LerpInRange(firstVal, firstInputMin, firstInputMax, firstOutputMin, firstOutputMax, false);
  float second = LerpInRange(secondVal, secondInputMin, secondInputMax, secondOutputMin,
                             secondOutputMax, false);
  return LerpInRange(finalVal, finalInputMin, finalInputMax, first, second, false);
}

// ---- tracks -------------------------------------------------------------------------------

void Utility::GetNearestWorldPointInTrack(const engine::SplineContainer& container,
                                          const engine::Transform& holder, engine::Vector3 worldPos,
                                          engine::Vector3& point, float& distance) {
  // The query runs on the curve's local coordinates, so the position goes into the holder's space
  // and the result comes back through the same transform.
  engine::Vector3 local = holder.InverseTransformPoint(worldPos);
  engine::SplineNearest nearest = container.spline().GetNearestPoint(local, 4, 2);
  point = holder.TransformPoint(nearest.point);
  distance = nearest.t;
}

void Utility::GetNearestWorldPointInTrack(const SplineContainerComponent& container,
                                          engine::Vector3 worldPos, engine::Vector3& point,
                                          float& distance) {
  GetNearestWorldPointInTrack(container.container, *container.transform(), worldPos, point,
                              distance);
}

// ---- objects and children ---------------------------------------------------------------

void Utility::DestroyMonoObj(engine::Object* obj, bool destroyImmediately) {
  // Null and already destroyed objects are skipped, so ClearChildren can pass on whatever
  // ChildObject returns.
  if (!obj || !obj->alive()) return;
  if (destroyImmediately) {
    engine::DestroyImmediate(obj);
  } else {
    engine::Destroy(obj);
  }
}

void Utility::ClearChildren(engine::Transform* parent, bool destroyImmediately) {
  if (!parent) return;
  // Counting down keeps the remaining indexes valid, since removing a child shifts only those
  // after it.
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    DestroyMonoObj(ChildObject(parent, i), destroyImmediately);
  }
}

engine::GameObject* Utility::ChildObject(engine::Transform* holder, int index) {
  engine::Transform* child = holder->GetChild(index);
  return child ? child->gameObject() : nullptr;
}

// ---- placement ----------------------------------------------------------------------------

void Utility::SetLossyScale(engine::Transform* t, engine::Vector3 scale) {
  if (!t) return;
  // Without a parent the divisor is one, so local and world scale are the same.
  engine::Vector3 divisor = t->parent() ? t->parent()->lossyScale() : engine::Vector3::one();
  engine::Vector3 local = t->localScale();
  for (int axis = 0; axis < 3; ++axis) {
    // A wanted world scale of 3 under a parent scaled 2 needs a local scale of 1.5.
    if (divisor[axis] != 0) local[axis] = scale[axis] * (1.0f / divisor[axis]);
  }
  t->SetLocalScale(local);
}

engine::Vector3 Utility::DistancedPosition(engine::Vector3 currentPosition, float rotation,
                                           float distance) {
  // Degrees to radians. A rotation of 90 with distance 2 lands two units straight up, within float
  // rounding.
  float theta = rotation * 0.017453292f;
  engine::Vector3 offset =
      engine::Vector3::right() * std::cos(theta) + engine::Vector3::up() * std::sin(theta);
  return currentPosition + offset * distance;
}

bool Utility::IsPointInFrustum(const engine::Camera& camera, engine::Vector3 point) {
  for (const engine::Plane& plane : camera.CalculateFrustumPlanes()) {
    // A negative distance means the outer side of that plane, and being outside a single plane is
    // enough to reject the point.
    if (plane.GetDistanceToPoint(point) < 0) return false;
  }
  return true;
}

// ---- time ---------------------------------------------------------------------------------

double Utility::DateTimeToModedSecond(const engine::DateTime& time) {
  // Subtracted as integers first, so the large tick counts lose no precision before the division.
  // One day after the epoch gives 86400. The kind of the time is not looked at and no zone
  // conversion takes place.
  return static_cast<double>(time.ticks - StartTime.ticks) /
         static_cast<double>(engine::DateTime::kTicksPerSecond);
}

engine::DateTime Utility::SecondToDateTime(double timeInSecond) {
  double ticks = static_cast<double>(StartTime.ticks) +
                 timeInSecond * static_cast<double>(engine::DateTime::kTicksPerSecond);
  // Written as a negated range test so that NaN, which fails every comparison, is rejected too. It
  // must come before the rounding, as llround has no defined result for values outside its integer
  // type.
  if (!(ticks >= 0 && ticks <= static_cast<double>(engine::DateTime::kMaxTicks))) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeInSecond);
    engine::Log::Error(std::string("SecondToDateTime: ") + seconds +
                       " s lies outside the calendar; using the epoch");
    return StartTime;
  }
  return engine::DateTime{static_cast<int64_t>(std::llround(ticks)), StartTime.kind};
}

}  // namespace Tools
