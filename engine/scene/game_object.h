#pragma once
// A named object in a scene, holding its components (the Transform first) and its children.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class World;

class GameObject final : public Object {
 public:
  // Made as a root of the active scene, or as the last child of `parent`.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Same, but the given Transform kind (e.g. a rect transform) instead of a plain one.
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);
  // First active object with that name in the loaded scenes.
  static GameObject* Find(const std::string& name);

  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  int layer = 0;
  std::string tag;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetOrAddComponent();
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Live components in order (the Transform first).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Live children in sibling order.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parentObject() const { return parent_; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  explicit GameObject(std::string name);
  Component* AttachComponent(std::unique_ptr<Component> c, bool hasUpdate, bool hasLateUpdate);
  void InstallTransform(std::unique_ptr<Transform> t);
  // Moves this object under `newParent` (null = root of `newScene`), at `index` (-1 = last).
  void Reparent(GameObject* newParent, Scene* newScene, int index);
  std::unique_ptr<GameObject> DetachFromOwner();
  void RefreshActive();
  void SetSceneRecursive(Scene* s);
  // Calls OnTransformChildrenChanged on this object's live components.
  void NotifyChildrenChanged();
  // Forgets the answers of earlier lookups; called whenever the component list changes.
  void ForgetLookups() const { lookups_.clear(); }
  template <class T>
  T* FindComponentByCast(const Component** owner) const;

  std::string name_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  // GetComponent answers by type: a cast over every component is slow, and the same few types
  // are asked for every frame. An answer holds while the list is unchanged and its component
  // lives; a destroyed component leaves the list (clearing these) or dies with its object.
  struct TypeLookup {
    const void* type;
    void* found;  // the T*, null for none
    const Component* owner;
  };
  mutable std::vector<TypeLookup> lookups_;
};

// One address per type, the key of the lookups above.
template <class T>
inline constexpr char kComponentTypeKey = 0;

}  // namespace engine

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  GameObject* go = Create(std::move(name), parent);
  // Swapping before any other component exists keeps the Transform first.
  go->InstallTransform(std::make_unique<TTransform>());
  return go;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one Transform");
  constexpr bool hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  constexpr bool hasLate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* p = c.get();
  AttachComponent(std::move(c), hasUpdate, hasLate);
  return p;
}

template <class T>
T* GameObject::FindComponentByCast(const Component** owner) const {
  for (const auto& c : components_) {
    if (c->alive()) {
      if (auto* p = dynamic_cast<T*>(c.get())) {
        *owner = c.get();
        return p;
      }
    }
  }
  *owner = nullptr;
  return nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
  const void* key = &kComponentTypeKey<T>;
  for (TypeLookup& l : lookups_) {
    if (l.type != key) continue;
    if (!l.owner || l.owner->alive()) return static_cast<T*>(l.found);
    // Its object was destroyed (the list keeps its dead components until it is freed).
    T* p = FindComponentByCast<T>(&l.owner);
    l.found = p;
    return p;
  }
  const Component* owner = nullptr;
  T* p = FindComponentByCast<T>(&owner);
  lookups_.push_back({key, p, owner});
  return p;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if (!GetComponent<T>()) return out;
  for (const auto& c : components_) {
    if (c->alive()) {
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
  }
  return out;
}

template <class T>
T* GameObject::GetOrAddComponent() {
  if (T* p = GetComponent<T>()) return p;
  return AddComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* p = GetComponent<T>()) return p;
  for (const auto& child : children_) {
    if (T* p = child->GetComponentInChildren<T>(includeInactive)) return p;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* p : GetComponents<T>()) out.push_back(p);
  for (const auto& child : children_) {
    for (T* p : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_) {
    if (T* p = g->GetComponent<T>()) return p;
  }
  return nullptr;
}

}  // namespace engine
