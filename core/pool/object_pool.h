#pragma once
// The current scene's store of idle copies of often-made objects (enemies, projectiles,
// effects, sound sources), filed by object name so that they are reused rather than made and
// destroyed. Idle objects are inactive children of the pool; at most 30 are kept per name.
// Each scene holds its own pool: it goes with its scene, idle objects and all, so nothing idle
// carries one scene's state into the next. Objects out of the pool and parented elsewhere (the
// kept sound service's sources) outlive it and are filed in the pool current when they return.
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

class ObjectPool : public engine::Component {
 public:
  static constexpr int maxPoolSize = 30;

  // The live pool of the current scene, or null.
  static ObjectPool* instance() { return instance_.get(); }

  // Idle objects by name, oldest first. Handles: an idle object destroyed by other code is
  // skipped, never handed out.
  std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> objectsPool;

  // An idle copy of `obj` (the oldest filed under its name), or a new one named exactly as the
  // template, placed at `position` and `rotation` under `parent` (null: the scene root). Nothing
  // else of a reused object is reset.
  engine::GameObject* GetObject(const engine::Prefab& obj, bool active = false,
                                engine::Vector3 position = engine::Vector3::zero(),
                                engine::Quaternion rotation = engine::Quaternion::identity(),
                                engine::Transform* parent = nullptr);

  // Takes `obj` back: `Reset` runs at once (also for a missing object); the object is filed
  // now, or after `killTime` seconds of game time during which it stays active and in place.
  void ReturnToPool(engine::GameObject* obj, float killTime = 0,
                    const std::function<void()>& Reset = nullptr);

  // Idle objects filed under `name` that still exist.
  int IdleCount(const std::string& name) const;

  void Awake() override;

 private:
  engine::GameObject* CreateNewObject(const engine::Prefab& obj, bool active,
                                      engine::Vector3 position, engine::Quaternion rotation,
                                      engine::Transform* parent);
  void HideAndStoreObject(engine::GameObject* obj);
  engine::Routine DelayDestroy(engine::Ref<engine::GameObject> obj, float killTime);

  static inline engine::Ref<ObjectPool> instance_;
};

// Gives the scene being built its own pool, on an object of its own that is never kept across
// loads. The scene the game state holder starts in needs one (the sound service takes its first
// source then), as does every scene that takes pooled objects.
ObjectPool* AddScenePool();
