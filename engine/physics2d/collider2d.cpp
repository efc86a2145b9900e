#include "engine/physics2d/collider2d.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/scene/world.h"

namespace engine {

Collider2D::~Collider2D() {
  // Normally OnDisable has already left; this covers a collider freed some other way.
  if (system_) system_->Unregister(this);
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

Shape2D Collider2D::worldShape() const {
  if (system_) return system_->ShapeOf(*this);
  return ComputeWorldShape();
}

void Collider2D::OnEnable() {
  World::Current().GetSystem<Physics2DSystem>().Register(this);
}

void Collider2D::OnDisable() {
  if (system_) system_->Unregister(this);
}

void Collider2D::ShapeChanged() {
  if (system_) system_->Refresh(this);
}

namespace {

// q * v for a unit quaternion, written out: this runs for every collider at every sync.
Vector3 Rotate(const Quaternion& q, Vector3 v) {
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace

void Collider2D::WorldFrame(Vector2& center, Vector2& axisX, Vector2& axisY) const {
  // The offset point and the two local axes carried up the parent chain, each level scaling,
  // turning and then moving them: the same as the local-to-world matrix, without building it.
  Vector3 p = offset_, ax = Vector3::right(), ay = Vector3::up();
  for (const Transform* t = transform(); t; t = t->parent()) {
    Vector3 s = t->localScale();
    if (s != Vector3::one()) {
      p = Vector3::Scale(p, s);
      ax = Vector3::Scale(ax, s);
      ay = Vector3::Scale(ay, s);
    }
    Quaternion q = t->localRotation();
    if (q != Quaternion::identity()) {
      p = Rotate(q, p);
      ax = Rotate(q, ax);
      ay = Rotate(q, ay);
    }
    p += t->localPosition();
  }
  center = p;
  axisX = ax;
  axisY = ay;
}

float Collider2D::CheckedSize(float value, const char* what) const {
  if (std::isnan(value) || value < 0) {
    Log::Warning(std::string("Collider on '") + name() + "': " + what + " " +
                 std::to_string(value) + " is not a size; 0 used");
    return 0;
  }
  return value;
}

}  // namespace engine
