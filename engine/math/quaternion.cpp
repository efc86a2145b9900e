/*
 * Does the rotation maths by converting to glm quaternions and back, with its own handling of the
 * cases where a direction or quaternion has no usable length. Those cases give the identity
 * instead of NaN. LookRotation falls back on FromToRotation, which in turn uses AngleAxis for a
 * half turn.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;

// glm's constructor takes w first while Quaternion stores it last, so conversions go through this
// pair.
glm::quat ToGlm(Quaternion q) {
  return glm::quat(q.w, q.x, q.y, q.z);
}
Quaternion FromGlm(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360; this brings it back to 0. An ordinary
  // -90 becomes 270.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Z first, then X, then Y: q = qy * qx * qz.
  glm::quat qx = glm::angleAxis(xDeg * kDeg2Rad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(yDeg * kDeg2Rad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(zDeg * kDeg2Rad, glm::vec3(0, 0, 1));
  return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity();
  return FromGlm(glm::angleAxis(deg * kDeg2Rad, glm::vec3(n.x, n.y, n.z)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Looking straight along `up` leaves no sideways direction, so the roll is given up and only the
  // forward direction is matched.
  if (r.sqrMagnitude() == 0) return FromToRotation(Vector3::forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  // The columns are where the x, y and z axes end up: right, up and forward.
  glm::mat3 m(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
  return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    // Opposite directions: turn half way round any axis perpendicular to `a`.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalizing (cross, 1 + dot) yields the half-angle form without trigonometry. From +x to +y
  // the cross is (0, 0, 1) and the dot 0, giving (0, 0, 0.707, 0.707), a 90 degree turn about z.
  // Near-opposite directions would bring this close to zero length, hence the branch above.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign of the dot is dropped. The cap at 1 keeps rounding
  // from pushing acos out of its domain.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90. Differences below
  // about 0.16 degrees count as 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation matrix of qy*qx*qz is Ry*Rx*Rz.
  glm::mat4 m = glm::mat4_cast(ToGlm(normalized()));
  float ex, ey, ez;
  glm::extractEulerAngleYXZ(m, ey, ex, ez);
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return FromGlm(ToGlm(*this) * ToGlm(o));
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // This is a pure rotation only for a unit quaternion; other lengths distort the vector.
  glm::vec3 r = ToGlm(*this) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

}  // namespace engine
