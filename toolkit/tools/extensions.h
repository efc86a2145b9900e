#pragma once
// Small helpers on sequences, transforms and objects: emptiness and index tests, random picks,
// a world scale setter and get-or-add of a component. Every random pick draws from the game's
// one generator, so a run's seed reproduces it.
#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/math/vector.h"
#include "engine/scene/world.h"

namespace Quorlin::Utils {

// A sequence computed afresh at the start of each enumeration (each `begin()`), so two
// enumerations of one random pick give two picks. An error of the computation comes out of
// `begin()`, not out of the call that made the sequence.
template <class T>
class LazySequence {
 public:
  explicit LazySequence(std::function<std::vector<T>()> produce) : produce_(std::move(produce)) {}
  typename std::vector<T>::const_iterator begin() {
    items_ = produce_();
    return items_.cbegin();
  }
  typename std::vector<T>::const_iterator end() const { return items_.cend(); }
  // One whole enumeration, collected.
  std::vector<T> ToVector() {
    begin();
    return items_;
  }

 private:
  std::function<std::vector<T>()> produce_;
  std::vector<T> items_;
};

class Extensions {
 public:
  // True for a missing sequence or one without elements.
  template <std::ranges::range R>
  static bool IsNullOrEmpty(const R* enumerable) {
    return !enumerable || std::ranges::begin(*enumerable) == std::ranges::end(*enumerable);
  }
  template <std::ranges::range R>
  static bool IsNullOrEmpty(const R& enumerable) {
    return IsNullOrEmpty(&enumerable);
  }

  // True when `index` names an element of the sequence.
  template <std::ranges::range R>
  static bool HasIndex(const R* enumerable, int index) {
    if (index < 0 || IsNullOrEmpty(enumerable)) return false;
    return index < std::ranges::distance(*enumerable);
  }
  template <std::ranges::range R>
  static bool HasIndex(const R& enumerable, int index) {
    return HasIndex(&enumerable, index);
  }

  // One element, each equally likely. An empty sequence is logged and gives a default value.
  template <std::ranges::range R>
  static std::ranges::range_value_t<R> GetRandomItem(const R& enumerable) {
    std::vector<std::ranges::range_value_t<R>> list = Copy(enumerable);
    if (list.empty()) {
      engine::Log::Error("GetRandomItem: the sequence is empty; giving a default value");
      return {};
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // Up to `count` elements in random order, a new selection on each enumeration; nothing for a
  // count of 0 or less, every element for a count beyond the length. The elements are copied
  // now, so the sequence may go away afterwards.
  template <std::ranges::range R>
  static LazySequence<std::ranges::range_value_t<R>> GetRandomItems(const R& enumerable,
                                                                    int count) {
    using T = std::ranges::range_value_t<R>;
    return LazySequence<T>([list = Copy(enumerable), count]() mutable {
      std::vector<T> picked = list;
      std::shuffle(picked.begin(), picked.end(), engine::Random::Generator());
      picked.resize(std::min(picked.size(), static_cast<size_t>(std::max(count, 0))));
      return picked;
    });
  }

  // Up to `count` elements, each position at most once (equal values at two positions may both
  // come out). A count below 1 throws std::invalid_argument "Count must be greater than 0" at
  // the first enumeration.
  template <std::ranges::range R>
  static LazySequence<std::ranges::range_value_t<R>> GetUniqueRandomItems(const R& enumerable,
                                                                          int count) {
    using T = std::ranges::range_value_t<R>;
    return LazySequence<T>([list = Copy(enumerable), count]() {
      if (count < 1) throw std::invalid_argument("Count must be greater than 0");
      std::vector<T> working = list;
      const size_t n = std::min(working.size(), static_cast<size_t>(count));
      std::vector<T> picked;
      picked.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        const auto at =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int>(working.size())));
        picked.push_back(working[at]);
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(at));
      }
      return picked;
    });
  }

  // Gives `transform` the world scale `globalScale`. An axis whose world scale at local 1 is 0
  // cannot be solved and stays at local 1.
  static void SetGlobalScale(engine::Transform* transform, engine::Vector3 globalScale);

  // The object's T, added when it has none; null (with a log line) for a missing object.
  template <class T>
  static T* AddOrGetComponent(engine::GameObject* source) {
    if (!source) {
      engine::Log::Error("AddOrGetComponent: no object");
      return nullptr;
    }
    return source->GetOrAddComponent<T>();
  }

 private:
  template <std::ranges::range R>
  static std::vector<std::ranges::range_value_t<R>> Copy(const R& enumerable) {
    std::vector<std::ranges::range_value_t<R>> list;
    std::ranges::copy(enumerable, std::back_inserter(list));
    return list;
  }
};

}  // namespace Quorlin::Utils
