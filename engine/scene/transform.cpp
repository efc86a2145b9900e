/*
 * Turns local placement into world placement through the parent chain, and edits the hierarchy
 * that GameObject and Scene own. Reading a world matrix or rotation caches it here and on the
 * ancestors it passes through; the local setters end in Touch, which drops those caches downwards.
 * World setters convert into the parent's space and then call the local setters. SetParent uses
 * both halves: it reads the world placement, moves the object, then writes the placement back.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

// The flag makes World leave this component out of its lists and hooks, and refuse to destroy it
// on its own.
Transform::Transform() {
  isTransform_ = true;
}

// The caches go before the hook runs, so an override of OnPlacementChanged that reads world values
// gets the new ones.
void Transform::Touch() {
  ++placementEpoch_;
  ForgetWorld();
  OnPlacementChanged();
}

void Transform::ForgetWorld() {
  if (!hasWorldMatrix_ && !hasWorldRotation_) return;  // nothing below keeps any either
  hasWorldMatrix_ = false;
  hasWorldRotation_ = false;
  if (GameObject* go = gameObject()) {
    for (const auto& child : go->children_) child->transform()->ForgetWorld();
  }
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
  // Normalized because world rotations are products along the chain, where a length other than 1
  // would carry into every descendant.
  localRotation_ = q.normalized();
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  if (hasWorldMatrix_) return worldMatrix_;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  Transform* p = parent();
  // The recursion fills the parent's cache before this one, which is what lets ForgetWorld stop
  // early. The parent's matrix stands on the left, so a point goes through the local placement
  // first.
  worldMatrix_ = p ? p->localToWorldMatrix() * local : local;
  hasWorldMatrix_ = true;
  return worldMatrix_;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local (14 - 10) / 2
// = 2.
void Transform::SetPosition(Vector3 pos) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::rotation() const {
  if (hasWorldRotation_) return worldRotation_;
  Transform* p = parent();
  worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
  hasWorldRotation_ = true;
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  Transform* p = parent();
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go || !go->alive()) return;
  GameObject* parentGo = newParent ? newParent->gameObject() : nullptr;
  if (parentGo && !parentGo->alive()) {
    Log::Error("Cannot parent '" + go->name() + "' under a destroyed object");
    return;
  }
  if (parentGo == go->parent_) return;
  // IsChildOf also counts the transform itself, so parenting to itself is refused too. A cycle
  // would make the walks up the parent chain endless.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Cannot parent '" + go->name() + "' under its own descendant");
    return;
  }
  // Read before Reparent, since these values come from the old parent chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  // Without a new parent the object becomes a root of the scene it is already in.
  Scene* scene = parentGo ? parentGo->scene_ : go->scene_;
  go->Reparent(parentGo, scene, -1);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 gives 3. On an axis where the parent's scale is
    // 0 no local value can restore it, so the old local one stays.
    auto div = [](float w, float p, float keep) { return p != 0 ? w / p : keep; };
    SetLocalScale({div(worldScale.x, ps.x, localScale_.x), div(worldScale.y, ps.y, localScale_.y),
                   div(worldScale.z, ps.z, localScale_.z)});
  } else {
    Touch();
  }
}

int Transform::childCount() const {
  GameObject* go = gameObject();
  return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  GameObject* go = gameObject();
  if (!go || index < 0 || index >= static_cast<int>(go->children_.size())) {
    Log::Error("Transform child out of bounds: " + std::to_string(index));
    return nullptr;
  }
  return go->children_[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  if (!go) return 0;
  const auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == go) return static_cast<int>(i);
  }
  return 0;  // destroyed: no longer among its siblings
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  // A destroyed object has left the list, and its index of 0 would move some other sibling.
  if (!go || !go->alive()) return;
  auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  int from = GetSiblingIndex();
  // The index is the final place: moving A to 2 in A B C D first leaves B C D, then gives B C A D.
  // Larger values end up last.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto item = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(item));
  if (go->parent_) go->parent_->NotifyChildrenChanged();
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

// Takes the first match at each level and never goes back to try a later sibling of the same name.
// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform.
Transform* Transform::Find(const std::string& nameOrPath) const {
  const Transform* current = this;
  const std::string_view path(nameOrPath);
  for (size_t start = 0; start < path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : current->gameObject()->children_) {
      if (child->name() == part) {
        next = child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

// True for the transform itself, false for null.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace engine
