#pragma once
// The battle's way to the object pool: the scene's pool when there is one; without it (small
// test scenes) objects are made fresh and returned ones are only put away.
#include "core/pool/object_pool.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace BattlePool {

inline engine::GameObject* Take(const engine::Prefab& prefab, bool active, engine::Vector3 position,
                                engine::Transform* parent = nullptr) {
  if (ObjectPool* pool = ObjectPool::instance())
    return pool->GetObject(prefab, active, position, engine::Quaternion::identity(), parent);
  engine::GameObject* go =
      engine::Instantiate(prefab, position, engine::Quaternion::identity(), parent);
  if (go) go->SetActive(active);
  return go;
}

inline void Return(engine::GameObject* go, float killTime = 0) {
  if (!go || !go->alive()) return;
  if (ObjectPool* pool = ObjectPool::instance()) {
    pool->ReturnToPool(go, killTime);
    return;
  }
  if (killTime <= 0) {
    go->SetActive(false);
    return;
  }
  engine::Ref<engine::GameObject> ref(go);
  engine::Tween::DelayedCall(killTime, [ref] {
    if (ref) ref->SetActive(false);
  });
}

}  // namespace BattlePool
