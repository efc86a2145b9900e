#include "engine/scene/prefab.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

const std::string& Prefab::name() const {
  static const std::string none;
  return def_ ? def_->name : none;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab.valid()) {
    Log::Error("Instantiate was given an empty template");
    return nullptr;
  }
  World& world = World::Current();
  world.BeginBuild();
  GameObject* go = GameObject::Create(prefab.name(), parent);
  if (prefab.builder()) prefab.builder()(*go);
  world.EndBuild();
  return go;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  if (!prefab.valid()) {
    Log::Error("Instantiate was given an empty template");
    return nullptr;
  }
  World& world = World::Current();
  world.BeginBuild();
  GameObject* go = GameObject::Create(prefab.name(), parent);
  if (prefab.builder()) prefab.builder()(*go);
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(rotation);
  world.EndBuild();
  return go;
}

}  // namespace engine
