/*
 * Builds circles and oriented boxes and tests them for overlap and against rays. Every test
 * branches on the kind: circles are handled by distance to the centre, boxes by projecting onto
 * their own axes. Overlaps passes any pair with a circle in it to OverlapsCircle and leaves box
 * pairs to a separating axis test. The projections are true lengths only while the axes and the
 * ray direction are unit vectors, which callers must supply.
 */
#include "engine/physics2d/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float Clamp(float v, float lo, float hi) {
  return std::max(lo, std::min(hi, v));
}

// The box's extent projected on a unit axis.
float ProjectedRadius(const Shape2D& box, Vector2 axis) {
  return box.halfExtents.x * std::fabs(Vector2::Dot(box.axisX, axis)) +
         box.halfExtents.y * std::fabs(Vector2::Dot(box.axisY, axis));
}

// Two boxes are apart exactly when some face direction of either one separates them, so four axes
// settle it. On each, the centre distance is compared with the sum of the half widths.
bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
  Vector2 d = b.center - a.center;
  for (Vector2 axis : {a.axisX, a.axisY, b.axisX, b.axisY}) {
    if (std::fabs(Vector2::Dot(d, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = radius;
  return s;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 axisX, Vector2 axisY, Vector2 halfExtents) {
  Shape2D s;
  s.kind = Kind::Box;
  s.center = center;
  s.axisX = axisX;
  s.axisY = axisY;
  s.halfExtents = halfExtents;
  return s;
}

// A box's extents are its half sizes projected on the world axes: a square of half size 1 turned
// by 45 degrees reaches about 1.41 each way.
Bounds2D Shape2D::bounds() const {
  Vector2 ext{radius, radius};
  if (kind == Kind::Box) {
    ext = {halfExtents.x * std::fabs(axisX.x) + halfExtents.y * std::fabs(axisY.x),
           halfExtents.x * std::fabs(axisX.y) + halfExtents.y * std::fabs(axisY.y)};
  }
  return {center - ext, center + ext};
}

bool Shape2D::ContainsPoint(Vector2 p) const {
  return OverlapsCircle(p, 0);
}

bool Shape2D::OverlapsCircle(Vector2 c, float r) const {
  Vector2 d = c - center;
  if (kind == Kind::Circle) return d.sqrMagnitude() <= (radius + r) * (radius + r);
  // Distance from the circle's centre to the nearest point of the box, in the box's frame.
  float lx = Vector2::Dot(d, axisX);
  float ly = Vector2::Dot(d, axisY);
  // Clamping leaves only the part beyond the box, zero on an axis where the centre is within it.
  // Half extents (2, 1) and a local centre (5, 5) leave (3, 4), so a radius of 5 just touches.
  Vector2 outside{lx - Clamp(lx, -halfExtents.x, halfExtents.x),
                  ly - Clamp(ly, -halfExtents.y, halfExtents.y)};
  return outside.sqrMagnitude() <= r * r;
}

bool Shape2D::Overlaps(const Shape2D& other) const {
  if (other.kind == Kind::Circle) return OverlapsCircle(other.center, other.radius);
  if (kind == Kind::Circle) return other.OverlapsCircle(center, radius);
  return BoxesOverlap(*this, other);
}

bool Shape2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                      Vector2& normal) const {
  Vector2 m = origin - center;
  if (kind == Kind::Circle) {
    float b = Vector2::Dot(m, direction);
    float c = m.sqrMagnitude() - radius * radius;
    if (c <= 0) {
      distance = 0;
      normal = -direction;
      return true;
    }
    float disc = b * b - c;
    // The start is outside here, so b > 0 means the ray heads away from the centre; a negative
    // `disc` means its line misses the circle.
    if (b > 0 || disc < 0) return false;
    // The smaller root is the entry. From (-3, 0) along +x to a unit circle at the origin, b = -3,
    // c = 8 and disc = 1, so t = 2.
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.0f);
    normal = (origin + direction * distance - center).normalized();
    return true;
  }
  // Slabs in the box's own frame.
  const float lo[2] = {Vector2::Dot(m, axisX), Vector2::Dot(m, axisY)};
  const float ld[2] = {Vector2::Dot(direction, axisX), Vector2::Dot(direction, axisY)};
  const float h[2] = {halfExtents.x, halfExtents.y};
  if (std::fabs(lo[0]) <= h[0] && std::fabs(lo[1]) <= h[1]) {
    distance = 0;
    normal = -direction;
    return true;
  }
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  Vector2 enterNormal;
  for (int i = 0; i < 2; ++i) {
    Vector2 axis = i == 0 ? axisX : axisY;
    // A ray parallel to a slab never crosses its sides, and dividing by its near-zero speed would
    // be meaningless; it either runs within the slab or misses.
    if (std::fabs(ld[i]) < 1e-12f) {
      if (std::fabs(lo[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - lo[i]) / ld[i];
    float t2 = (h[i] - lo[i]) / ld[i];
    if (t1 > t2) std::swap(t1, t2);
    // The box is entered when the last slab is entered, and that slab's face gives the normal,
    // pointing against the ray.
    if (t1 > tEnter) {
      tEnter = t1;
      enterNormal = ld[i] > 0 ? -axis : axis;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (tEnter < 0 || tEnter > maxDistance) return false;
  distance = tEnter;
  normal = enterNormal;
  return true;
}

}  // namespace engine
