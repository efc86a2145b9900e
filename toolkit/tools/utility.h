#pragma once
// Stateless helpers shared by the whole game: random ranges, table lookup, range mapping, the
// nearest point of a track, child management, scale and polar offsets, list resizing, time and
// ordinal texts, jump tweens, a typing effect for texts and console dumps.
#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/log.h"
#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "engine/storage/date_time.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Camera;
class SplineContainer;
namespace ui {
class Text;
}
}  // namespace engine

namespace Tools {

class SplineContainerComponent;

class Utility {
 public:
  // The epoch of the second-count functions: 1970-01-01 00:00:00, no time zone attached.
  static const engine::DateTime StartTime;
  // The UTC time when the program started using this class. Nothing reads it.
  static const engine::DateTime CurrentTime;

  // ---- random ranges (bounds in either order) ----
  // Both forms draw from the engine's generator, so the run's seed reproduces them.
  // A float in [lower, upper); lower when they are equal.
  static float RandomExtended(float min, float max);
  // An int in [lower, upper), each value equally likely; the bound when they are equal.
  // Computed in 64 bits, so no range overflows.
  static int RandomExtended(int min, int max);
  // `numberOfPick` distinct values of [lower, upper] in random order. A pick count outside
  // [0, count] is logged and clamped.
  static std::vector<int> PickRandomIndexes(int startInd, int endInd, int numberOfPick);

  // ---- tables and mapping ----
  // The first index whose running sum is at least `probVal`; the last index when none is
  // (-1 for an empty table).
  static int SearchIndexInRange(std::span<const float> sumOfProbabilitiesArr, float probVal);
  // Maps `val` from [inputA, inputB] onto [outputA, outputB]; extrapolates unless clamped.
  static float LerpInRange(float val, float inputA, float inputB, float outputA, float outputB,
                           bool clamped);
  static float LerpInDoubleRange(float firstVal, float firstInputMin, float firstInputMax,
                                 float firstOutputMin, float firstOutputMax, float secondVal,
                                 float secondInputMin, float secondInputMax, float secondOutputMin,
                                 float secondOutputMax, float finalVal, float finalInputMin,
                                 float finalInputMax);

  // ---- tracks ----
  // The world point of the track's curve nearest to `worldPos`, searched in the holder's local
  // space; `distance` receives the curve parameter of that point (0 at the start, 1 at the end),
  // not a length.
  static void GetNearestWorldPointInTrack(const engine::SplineContainer& container,
                                          const engine::Transform& holder, engine::Vector3 worldPos,
                                          engine::Vector3& point, float& distance);
  static void GetNearestWorldPointInTrack(const SplineContainerComponent& container,
                                          engine::Vector3 worldPos, engine::Vector3& point,
                                          float& distance);

  // ---- objects and children ----
  // Destroys at once, or at the end of the frame.
  static void DestroyMonoObj(engine::Object* obj, bool destroyImmediately);
  // Destroys every child, last first.
  static void ClearChildren(engine::Transform* parent, bool destroyImmediately);

  template <class T>
  using ChildCallback = std::function<void(int, T*)>;

  // Makes exactly `activeNumberOfObj` children of `holderT` active, copying `templateObj` as
  // the holder's last child while there are too few. The surplus is destroyed at the end of the
  // frame (with `removeUnnecessaryChildren`; children being destroyed no longer count, so two
  // calls in one frame agree) or deactivated for later reuse. T is the component the callbacks
  // receive (engine::GameObject for the object itself).
  template <class T>
  static void SetNumberOfActiveChild(engine::Transform* holderT, const engine::Prefab& templateObj,
                                     int activeNumberOfObj, bool removeUnnecessaryChildren,
                                     const ChildCallback<T>& onCreateNewObject = nullptr,
                                     const ChildCallback<T>& onTraverseVisibleObjects = nullptr,
                                     const ChildCallback<T>& onTraverseExtraObjects = nullptr);

  // T's component on `obj`, or the object itself when T is the object type; null otherwise.
  template <class T>
  static T* AsType(engine::GameObject* obj);
  // One slot per direct child, in child order: the child's T, or null.
  template <class T>
  static std::vector<T*> GetComponentFromAllChildren(engine::Transform* holderT);

  // ---- placement ----
  // Gives `t` the world scale `scale` (exact when the parent has no rotation). An axis on which
  // the parent's world scale is 0 cannot be solved and keeps its local scale.
  static void SetLossyScale(engine::Transform* t, engine::Vector3 scale);
  // A point `distance` away from `currentPosition` in the x-y plane, `rotation` degrees
  // counter-clockwise from the right.
  static engine::Vector3 DistancedPosition(engine::Vector3 currentPosition, float rotation,
                                           float distance);
  // Whether `point` lies inside the camera's view volume (on a plane counts as inside).
  static bool IsPointInFrustum(const engine::Camera& camera, engine::Vector3 point);

  // ---- data ----
  // A new independent copy of a data asset; the caller owns it.
  template <class T>
  static T CloneSO(const T& asset) {
    return T(asset);
  }
  // Resizes a list: cuts the tail, or appends getNewItem(i) (T's default when none).
  template <class T>
  static void SetLen(std::vector<T>& list, int targetLen,
                     const std::function<std::type_identity_t<T>(int)>& getNewItem = nullptr);
  // Rebuilds an array of `targetLen` slots: kept slots take overrideOldValues(i) when given,
  // new slots getNewValues(i) when given, else the old value or T's default.
  template <class T>
  static void SetLen(std::vector<T>& arr, int targetLen,
                     const std::function<std::type_identity_t<T>(int)>& overrideOldValues,
                     const std::function<std::type_identity_t<T>(int)>& getNewValues);

  // ---- time ----
  // Seconds (with fraction) from StartTime to `time`.
  static double DateTimeToModedSecond(const engine::DateTime& time);
  static engine::DateTime SecondToDateTime(double timeInSecond);
  static double SecondToDay(double seconds) { return seconds / 86400.0; }

  // ---- texts ----
  // "1h 1m 1s"; units that are 0 are left out, so whole minutes or hours end in a blank.
  static std::string FormatTime(float time);
  // "1st", "2nd", "3rd", "4th", "11th", "111th", "121st"; negatives by their absolute value.
  static std::string ToOrdinalNumber(int num);

  // ---- tweens and effects ----
  // From the transform's world (local) position at the call to `endValue`, arcing `jumpHeight`
  // along `upVector`: a float tween 0 to 1 with the default ease, open to further settings.
  static engine::TweenHandle DOVectorJump(engine::Transform* transform, engine::Vector3 endValue,
                                          engine::Vector3 upVector, float jumpHeight,
                                          float duration);
  static engine::TweenHandle DOLocalVectorJump(engine::Transform* transform,
                                               engine::Vector3 endValue, engine::Vector3 upVector,
                                               float jumpHeight, float duration);
  // The arc's point at `time` (0..1, unclamped): lift (4t - 4t^2) * jumpHeight along the
  // normalised up vector (none when it is near zero).
  static engine::Vector3 CalcJumpVector(engine::Vector3 from, engine::Vector3 to, float time,
                                        engine::Vector3 upVector, float jumpHeight);
  // A routine for the caller to run: types `str` into the text one character at a time, 0.08 s
  // of real time after a blank and 0.03 s after anything else, then calls `onComplete`.
  // Characters are whole UTF-8 code points.
  static engine::Routine AnimateTextLikeTyping(engine::ui::Text* descriptionTxt, std::string str,
                                               std::function<void()> onComplete = nullptr);

  // ---- console ----
  // "Path: root > ... > t".
  static void PrintHierarchy(const engine::Transform* t);
  // "Values:  1,  2" (each item after ", " but the first, then a blank; "null" for none).
  template <class T>
  static void PrintValues(const std::vector<T>& list);
  static std::string HierarchyText(const engine::Transform* t);
  template <class T>
  static std::string ValuesText(const std::vector<T>& list);

 private:
  template <class T>
  static void Report(const ChildCallback<T>& callback, int index, engine::GameObject* child) {
    if (callback) callback(index, AsType<T>(child));
  }
  static engine::GameObject* ChildObject(engine::Transform* holder, int index);
  template <class T>
  static void AppendValueText(std::ostringstream& out, const T& item);
};

// ---- templates ----------------------------------------------------------------------------

template <class T>
T* Utility::AsType(engine::GameObject* obj) {
  if (!obj || !obj->alive()) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return obj;
  } else {
    return obj->GetComponent<T>();
  }
}

template <class T>
std::vector<T*> Utility::GetComponentFromAllChildren(engine::Transform* holderT) {
  std::vector<T*> out;
  if (!holderT) return out;
  int count = holderT->childCount();
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(AsType<T>(ChildObject(holderT, i)));
  return out;
}

template <class T>
void Utility::SetNumberOfActiveChild(engine::Transform* holderT, const engine::Prefab& templateObj,
                                     int activeNumberOfObj, bool removeUnnecessaryChildren,
                                     const ChildCallback<T>& onCreateNewObject,
                                     const ChildCallback<T>& onTraverseVisibleObjects,
                                     const ChildCallback<T>& onTraverseExtraObjects) {
  if (!holderT) return;
  int n = activeNumberOfObj;
  if (n < 0) {
    engine::Log::Error("SetNumberOfActiveChild asked for a negative number of children; using 0");
    n = 0;
  }
  while (holderT->childCount() < n) {
    engine::GameObject* copy = engine::Instantiate(templateObj, holderT);
    if (!copy) return;  // an empty template was logged; nothing more can be made
    Report(onCreateNewObject, holderT->childCount() - 1, copy);
  }
  if (removeUnnecessaryChildren) {
    for (int i = 0; i < n; ++i) {
      engine::GameObject* child = ChildObject(holderT, i);
      child->SetActive(true);
      Report(onTraverseVisibleObjects, i, child);
    }
    // Destroyed children leave the holder's children at once, so the count falls as we go.
    for (int i = holderT->childCount() - 1; i >= n; --i) {
      engine::GameObject* child = ChildObject(holderT, i);
      Report(onTraverseExtraObjects, i, child);
      DestroyMonoObj(child, false);
    }
    return;
  }
  int count = holderT->childCount();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* child = ChildObject(holderT, i);
    bool visible = i < n;
    child->SetActive(visible);
    Report(visible ? onTraverseVisibleObjects : onTraverseExtraObjects, i, child);
  }
}

template <class T>
void Utility::SetLen(std::vector<T>& list, int targetLen,
                     const std::function<std::type_identity_t<T>(int)>& getNewItem) {
  if (targetLen < 0) {
    engine::Log::Error("SetLen asked for a negative length; using 0");
    targetLen = 0;
  }
  const int count = static_cast<int>(list.size());
  if (targetLen == count) return;
  if (targetLen < count) {
    list.erase(list.begin() + targetLen, list.end());
    return;
  }
  list.reserve(static_cast<size_t>(targetLen));
  for (int i = count; i < targetLen; ++i) list.push_back(getNewItem ? getNewItem(i) : T{});
}

template <class T>
void Utility::SetLen(std::vector<T>& arr, int targetLen,
                     const std::function<std::type_identity_t<T>(int)>& overrideOldValues,
                     const std::function<std::type_identity_t<T>(int)>& getNewValues) {
  if (targetLen < 0) {
    engine::Log::Error("SetLen asked for a negative length; using 0");
    targetLen = 0;
  }
  const int oldLen = static_cast<int>(arr.size());
  std::vector<T> rebuilt;
  rebuilt.reserve(static_cast<size_t>(targetLen));
  for (int i = 0; i < targetLen; ++i) {
    if (i < oldLen) {
      rebuilt.push_back(overrideOldValues ? overrideOldValues(i) : arr[static_cast<size_t>(i)]);
    } else {
      rebuilt.push_back(getNewValues ? getNewValues(i) : T{});
    }
  }
  arr = std::move(rebuilt);
}

template <class T>
void Utility::AppendValueText(std::ostringstream& out, const T& item) {
  if constexpr (std::is_convertible_v<T, const char*>) {
    out << (item ? static_cast<const char*>(item) : "null");
  } else if constexpr (requires {
                         static_cast<bool>(item);
                         out << *item;
                       }) {
    // Pointers, handles and optionals: "null" when empty.
    if (static_cast<bool>(item)) {
      out << *item;
    } else {
      out << "null";
    }
  } else {
    out << item;
  }
}

template <class T>
std::string Utility::ValuesText(const std::vector<T>& list) {
  std::ostringstream out;
  out << "Values: ";
  bool first = true;
  for (const T& item : list) {
    if (!first) out << ", ";
    first = false;
    out << " ";
    AppendValueText(out, item);
  }
  return out.str();
}

template <class T>
void Utility::PrintValues(const std::vector<T>& list) {
  engine::Log::Info(ValuesText(list));
}

}  // namespace Tools
