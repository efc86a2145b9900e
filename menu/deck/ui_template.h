#pragma once
// A template of an interface piece (a card): a builder that fills a fresh object whose root is
// a rectangle, so the piece can sit in a layout. Made like an instantiated template, with the
// creation hooks held back until the whole piece exists.
#include <functional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

struct UiTemplate {
  std::string name;
  std::function<void(engine::GameObject&)> build;

  bool valid() const { return static_cast<bool>(build); }

  engine::GameObject* Instantiate(engine::Transform* parent) const {
    if (!build) return nullptr;
    engine::World& world = engine::World::Current();
    world.BeginBuild();
    engine::GameObject* go =
        engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
    build(*go);
    world.EndBuild();
    return go;
  }
};
