/*
 * A plain float rectangle whose far edges are computed from corner and size, so moving x or y
 * moves the whole of it.
 */
#pragma once
#include "engine/math/vector.h"

namespace engine {

// An axis-aligned rectangle given by its lower-left corner and its size (y grows upward).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // The corners are not sorted: swapped ones give a negative size, and Contains is then false for
  // every point.
  static constexpr Rect MinMax(Vector2 mn, Vector2 mx) {
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // Touching edges do not overlap, though Contains counts edges as inside: spans 0 to 10 and 10 to
  // 20 both contain 10 yet do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
