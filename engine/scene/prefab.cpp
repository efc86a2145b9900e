/*
 * Turns a template into a live object tree in the current world. Both Instantiate overloads go
 * through Build, which does creation, the builder and placement inside one BeginBuild and EndBuild
 * pair.
 */
#include "engine/scene/prefab.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

const std::string& Prefab::name() const {
  static const std::string none;
  return def_ ? def_->name : none;
}

namespace {
// Builds the tree with its creation hooks held back; `place` sets the root's placement before
// they run.
GameObject* Build(const Prefab& prefab, Transform* parent,
                  const std::function<void(GameObject*)>& place) {
  if (!prefab.valid()) {
    Log::Error("Instantiate was given an empty template");
    return nullptr;
  }
  World& world = World::Current();
  world.BeginBuild();
  GameObject* go = GameObject::Create(prefab.name(), parent);
  if (prefab.builder()) prefab.builder()(*go);
  // Placed after the builder, so it overrides any placement the builder gave the root.
  if (place) place(go);
  // Inside an outer build the hooks still wait, so the returned object may not have had its Awake
  // yet.
  world.EndBuild();
  return go;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  return Build(prefab, parent, {});
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return Build(prefab, parent, [&](GameObject* go) {
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
  });
}

}  // namespace engine
