#pragma once
// A behaviour attached to a GameObject. See lifecycle.h for when each hook runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return go_; }
  Transform* transform() const;  // defined below, after GameObject
  const std::string& name() const override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines owned by this component (see routine.h). Starting one on an inactive object logs
  // an error and returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed calls owned by this component, cancelled by key or when it is destroyed.
  void Invoke(const std::string& key, float delay, std::function<void()> fn,
              Clock clock = Clock::Game);
  void InvokeRepeating(const std::string& key, float delay, float rate, std::function<void()> fn,
                       Clock clock = Clock::Game);
  void CancelInvoke(const std::string& key);
  void CancelInvoke();
  bool IsInvoking(const std::string& key) const;
  bool IsInvoking() const;

  // Hooks: called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}

  bool awakened() const { return awakened_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool hasUpdate_ = false;
  bool hasLateUpdate_ = false;
  bool isTransform_ = false;
  bool hooksDone_ = false;  // OnDisable/OnDestroy already ran (immediate destroy)
  size_t allIndex_ = SIZE_MAX;
  size_t updateIndex_ = SIZE_MAX;
  size_t lateIndex_ = SIZE_MAX;
};

}  // namespace engine

#include "engine/scene/game_object.h"

namespace engine {
inline Transform* Component::transform() const {
  return go_ ? go_->transform() : nullptr;
}
template <class T>
T* Component::GetComponent() const {
  return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return go_->GetComponentInParent<T>();
}
}  // namespace engine
