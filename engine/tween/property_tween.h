#pragma once
// A tween of one typed value reached through a getter and a setter: the building block of every
// property tween (transform channels here; colours, alphas, fills, sliders and cameras in their
// own folders). T needs +, - and scaling by a float (int is rounded).
#include <cmath>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace tween_detail {

template <class T>
T Interpolate(const T& a, const T& b, float t) {
  if constexpr (std::is_same_v<T, int>) {
    return static_cast<int>(std::nearbyint(a + (static_cast<double>(b) - a) * t));
  } else {
    return a + (b - a) * t;
  }
}

template <class T>
T Repeated(const T& change, int times) {
  if constexpr (std::is_same_v<T, int>) {
    return change * times;
  } else {
    return change * static_cast<float>(times);
  }
}

// Converts a from-value given as another kind where that is unambiguous: a number for a number
// or for every axis of a vector, a 2D vector for a 3D one (z 0) and the reverse.
template <class T>
bool ConvertFrom(const void* value, const std::type_info& type, T& out) {
  if (type == typeid(T)) {
    out = *static_cast<const T*>(value);
    return true;
  }
  if (type == typeid(float)) {
    float f = *static_cast<const float*>(value);
    if constexpr (std::is_same_v<T, int>) {
      out = Mathf::RoundToInt(f);
      return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
      out = Vector2(f, f);
      return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      out = Vector3(f, f, f);
      return true;
    }
  }
  if constexpr (std::is_same_v<T, Vector3>) {
    if (type == typeid(Vector2)) {
      out = Vector3(*static_cast<const Vector2*>(value));
      return true;
    }
  }
  if constexpr (std::is_same_v<T, Vector2>) {
    if (type == typeid(Vector3)) {
      out = static_cast<Vector2>(*static_cast<const Vector3*>(value));
      return true;
    }
  }
  return false;
}

}  // namespace tween_detail

template <class T, class Getter, class Setter>
class PropertyTween final : public TweenCore {
 public:
  PropertyTween(Getter getter, Setter setter, T end)
      : get_(std::move(getter)), set_(std::move(setter)), endArg_(end) {}

  // Euler-angle tweens: the end is reached the short way round (each axis turns at most 180
  // degrees) unless the end is relative.
  bool shortestAngles = false;

  bool SetFromValue(const void* value, const std::type_info& type) override {
    T from{};
    if (!tween_detail::ConvertFrom<T>(value, type, from)) return false;
    from_ = from;
    hasFrom_ = true;
    if (started) Resolve(from_);
    // The from-value shows at once, even while a delay runs.
    if (!targetDead()) set_(from_);
    return true;
  }

 protected:
  void Begin() override { Resolve(hasFrom_ ? from_ : get_()); }

  void ApplyCycle(float progress, int loop, bool forward) override {
    (void)forward;
    const float e = EaseAt(progress);
    // The ends are written exactly, not as a + (b - a) * 1.
    T value = e >= 1 ? end_ : (e <= 0 ? start_ : tween_detail::Interpolate(start_, end_, e));
    if (loopType == LoopType::Incremental && loop > 0) {
      value = value + tween_detail::Repeated(end_ - start_, loop);
    }
    set_(value);
  }

 private:
  void Resolve(T start) {
    start_ = start;
    end_ = relative ? start_ + endArg_ : endArg_;
    if constexpr (std::is_same_v<T, Vector3>) {
      if (shortestAngles && !relative) {
        end_ = Vector3(start_.x + Mathf::DeltaAngle(start_.x, end_.x),
                       start_.y + Mathf::DeltaAngle(start_.y, end_.y),
                       start_.z + Mathf::DeltaAngle(start_.z, end_.z));
      }
    }
  }

  Getter get_;
  Setter set_;
  T endArg_;
  T start_{};
  T end_{};
  T from_{};
  bool hasFrom_ = false;
};

}  // namespace engine
