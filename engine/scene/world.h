#pragma once
// The running world: loaded scenes, the registry of components, the frame passes, deferred
// destruction, routines, delayed calls and the engine systems above the scene layer (tweens,
// physics, rendering, UI) that hook into the frame. One world is current at a time; tests
// make their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

// A per-world service that takes part in the frame (see lifecycle.h for the phases).
// One address per type, the key of the world's remembered searches.
template <class T>
inline constexpr char kFindKey = 0;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
  virtual void OnFrameStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  virtual void OnSceneLoaded(Scene&) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // One frame with `realDelta` seconds of wall time (game time follows the time scale).
  void Step(float realDelta);
  // Steps `frames` frames of `realDelta` each.
  void StepFrames(int frames, float realDelta = 1.0f / 60.0f);
  // Steps until `seconds` of real time have passed.
  void StepSeconds(float seconds, float realDelta = 1.0f / 60.0f);
  bool inFrame() const { return inFrame_; }

  SceneManager& sceneManager() { return *sceneManager_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }

  // The system of type T, made on first use.
  template <class T>
  T& GetSystem() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    AddSystem(std::type_index(typeid(T)), std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scenes.
  Scene& activeScene();
  Scene& keptScene() { return *kept_; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  // Keeps a root object (and its tree) across scene loads.
  void DontDestroyOnLoad(GameObject* root);

  // Lookups over every loaded scene, the kept scene included, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponent(includeInactive, [&](Component* c) {
      if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
      return false;
    });
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    // Activity changes without the list changing, so only the search over everything is kept.
    Found* kept = nullptr;
    if (includeInactive) {
      for (Found& f : found_) {
        if (f.type != &kFindKey<T>) continue;
        if (f.listVersion == listVersion_ && NoneOrAlive(f.owner)) return static_cast<T*>(f.typed);
        kept = &f;
        break;
      }
    }
    T* found = nullptr;
    Component* owner = nullptr;
    ForEachComponent(includeInactive, [&](Component* c) {
      found = dynamic_cast<T*>(c);
      owner = c;
      return found != nullptr;
    });
    if (includeInactive) {
      if (!kept) kept = &found_.emplace_back();
      *kept = {&kFindKey<T>, listVersion_, found ? owner : nullptr, found};
    }
    return found;
  }

  // Destruction (see lifecycle.h). `delay` counts game time.
  void Destroy(Object* object, float delay = 0);
  // Runs OnDisable and OnDestroy now; the memory goes at the end of the frame.
  void DestroyImmediate(Object* object);
  // Runs every pending destruction now.
  void FlushDestroyed();

  // Holds back creation hooks while a tree is built; the outermost End runs them in order.
  void BeginBuild();
  void EndBuild();

  // Number of live components (for tests and benchmarks).
  size_t componentCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class Transform;

  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  void ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn) const;

  void Register(Component* c);
  void Unregister(Component* c);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void QueueStart(Component* c);
  void MarkDestroyed(GameObject* go);
  void RunStarts();
  void RunUpdates(bool late);
  void ProcessDestroyed();
  void RunDestroyHooks(GameObject* go);
  void RunDestroyHooks(Component* c);
  void Compact();
  void TakeDead(std::unique_ptr<GameObject> go);
  void TakeDead(std::unique_ptr<Component> c);
  void NotifySceneLoaded(Scene& scene);

  World* previous_ = nullptr;
  std::unique_ptr<SceneManager> sceneManager_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes; [0] is the active one
  std::unique_ptr<Scene> kept_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;

  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> orderedSystems_;

  std::vector<Component*> all_;
  // Goes up whenever a component joins or leaves all_, which is all a remembered search over
  // every component (active or not) needs to know besides its answer still being alive.
  uint64_t listVersion_ = 0;
  struct Found {
    const void* type = nullptr;
    uint64_t listVersion = 0;
    Component* owner = nullptr;
    void* typed = nullptr;  // the T*, null for none
  };
  mutable std::vector<Found> found_;
  static bool NoneOrAlive(const Component* c);
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> pendingStart_;
  bool needsCompact_ = false;
  int iterating_ = 0;

  int buildDepth_ = 0;
  std::vector<Component*> pendingAwake_;

  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  bool inFrame_ = false;
};

// Shorthands for the current world.
inline void Destroy(Object* object, float delay = 0) {
  World::Current().Destroy(object, delay);
}
inline void DestroyImmediate(Object* object) {
  World::Current().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject* root) {
  World::Current().DontDestroyOnLoad(root);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine

// Including the world gives the whole object model.
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
