#pragma once
// Placement of a GameObject relative to its parent: local position, rotation and scale, with
// world values computed through the parent chain. The hierarchy itself lives in GameObject;
// Transform gives the usual views of it.
#include <string>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  // World scale as the product of the chain (exact without rotation, approximate with it).
  Vector3 lossyScale() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  // Directions ignore scale; vectors do not.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void Translate(Vector3 d) { SetPosition(position() + d); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

  // Goes up whenever any transform in the process moves or changes parent, so a cache of world
  // placements (physics) can tell that nothing moved since it was filled.
  static uint64_t placementEpoch() { return placementEpoch_; }

  // Hierarchy.
  Transform* parent() const;
  // Moves under `parent` (null: scene root), last among its children. With worldPositionStays
  // the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path "a/b/c".
  Transform* Find(const std::string& nameOrPath) const;
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;

 protected:
  // Called after any local placement change (rect transforms mark layouts dirty).
  virtual void OnPlacementChanged() {}
  void Touch();

 private:
  friend class GameObject;
  // Drops the world values kept by this transform and everything under it.
  void ForgetWorld();
  static inline uint64_t placementEpoch_ = 0;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  // World values, kept until this transform or one above it moves. One kept here means it is
  // kept all the way up, so a change stops walking down at the first transform keeping none.
  mutable Matrix4x4 worldMatrix_;
  mutable Quaternion worldRotation_;
  mutable bool hasWorldMatrix_ = false;
  mutable bool hasWorldRotation_ = false;
};

}  // namespace engine
