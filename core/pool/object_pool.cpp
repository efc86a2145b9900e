/*
 * Hands out idle objects by template name and takes them back into queues under the object's own
 * name. GetObject tries the front of the queue and makes a new copy when nothing usable is left;
 * ReturnToPool ends in HideAndStoreObject, at once or after a delay. Both sides meet only through
 * the name, so an object renamed while in use is filed elsewhere.
 */
#include "core/pool/object_pool.h"

#include <algorithm>

#include "toolkit/tools/utility.h"

using engine::GameObject;
using engine::Ref;

ObjectPool* AddScenePool() {
  return engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
}

void ObjectPool::Awake() {
  // A handle whose pool was destroyed tests false, so the next scene's pool can take over.
  if (instance_ && !instance_.Is(this)) {
    // One pool per scene: a second one removes only itself.
    engine::Destroy(this);
    return;
  }
  instance_ = this;
}

GameObject* ObjectPool::GetObject(const engine::Prefab& obj, bool active, engine::Vector3 position,
                                  engine::Quaternion rotation, engine::Transform* parent) {
  auto it = objectsPool.find(obj.name());
  if (it != objectsPool.end()) {
    auto& queue = it->second;
    while (!queue.empty()) {
      Ref<GameObject> idle = queue.front();
      queue.pop_front();
      if (!idle) continue;  // destroyed meanwhile by other code
      idle->SetActive(active);
      idle->transform()->SetParent(parent, true);
      idle->transform()->SetPosition(position);
      idle->transform()->SetRotation(rotation);
      return idle.get();
    }
  }
  return CreateNewObject(obj, active, position, rotation, parent);
}

GameObject* ObjectPool::CreateNewObject(const engine::Prefab& obj, bool active,
                                        engine::Vector3 position, engine::Quaternion rotation,
                                        engine::Transform* parent) {
  GameObject* made = engine::Instantiate(obj, position, rotation, parent);
  if (!made) return nullptr;  // an empty template is logged by Instantiate
  // Has to equal the key GetObject searches for, or the returned copy would not be found again.
  made->SetName(obj.name());
  made->SetActive(active);
  return made;
}

void ObjectPool::ReturnToPool(GameObject* obj, float killTime, const std::function<void()>& Reset) {
  if (Reset) Reset();
  if (killTime != 0) {
    // Waits on a handle instead of the raw pointer: if the object is destroyed during the delay,
    // get() gives null and HideAndStoreObject does nothing.
    StartCoroutine(DelayDestroy(Ref<GameObject>(obj), killTime));
    return;
  }
  HideAndStoreObject(obj);
}

engine::Routine ObjectPool::DelayDestroy(Ref<GameObject> obj, float killTime) {
  co_await engine::WaitForSeconds(killTime);
  HideAndStoreObject(obj.get());
}

void ObjectPool::HideAndStoreObject(GameObject* obj) {
  if (!obj || !obj->alive()) return;
  obj->SetActive(false);
  obj->transform()->SetParent(transform(), true);
  auto it = objectsPool.find(obj->name());
  if (it == objectsPool.end()) {
    objectsPool[obj->name()].push_back(obj);
    return;
  }
  auto& queue = it->second;
  // Dropping dead handles first keeps them from using up the 30 places; with 30 live ones queued,
  // the next object is destroyed.
  std::erase_if(queue, [](const Ref<GameObject>& idle) { return !idle; });
  if (static_cast<int>(queue.size()) < maxPoolSize) {
    queue.push_back(obj);
  } else {
    Tools::Utility::DestroyMonoObj(obj, false);
  }
}

int ObjectPool::IdleCount(const std::string& name) const {
  auto it = objectsPool.find(name);
  if (it == objectsPool.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const Ref<GameObject>& idle) { return bool(idle); }));
}
