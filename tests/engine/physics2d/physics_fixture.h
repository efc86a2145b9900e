#pragma once
// Small helpers for the physics tests: objects with one collider at a place and layer.
#include <string>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/world.h"

namespace test {

inline engine::CircleCollider2D* MakeCircle(const std::string& name, engine::Vector2 at,
                                            float radius, int layer = 0, bool trigger = false) {
  auto* go = engine::GameObject::Create(name);
  go->layer = layer;
  go->transform()->SetPosition(at);
  auto* c = go->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(trigger);
  return c;
}

inline engine::BoxCollider2D* MakeBox(const std::string& name, engine::Vector2 at,
                                      engine::Vector2 size, float degrees = 0, int layer = 0) {
  auto* go = engine::GameObject::Create(name);
  go->layer = layer;
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles({0, 0, degrees});
  auto* b = go->AddComponent<engine::BoxCollider2D>();
  b->SetSize(size);
  return b;
}

// Names of the colliders' objects, in the order given.
template <class List>
std::vector<std::string> Names(const List& colliders) {
  std::vector<std::string> out;
  for (auto* c : colliders) out.push_back(c ? c->gameObject()->name() : "none");
  return out;
}

}  // namespace test
