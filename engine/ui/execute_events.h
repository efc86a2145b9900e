#pragma once
// Finding and calling event handlers on objects.
#include "engine/scene/world.h"

namespace engine::ui {

class ExecuteEvents {
 public:
  // True when the object has an enabled component of handler type H.
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components()) {
      if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
  }
  // The object at or above `go` that handles H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parentObject()) {
      if (CanHandle<H>(g)) return g;
    }
    return nullptr;
  }
  // Calls fn on each enabled H of the object; true when there was one.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    std::vector<H*> handlers;
    for (const auto& c : go->components()) {
      if (!c->alive() || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    }
    Ref<GameObject> keep = go;
    for (H* h : handlers) {
      if (!keep) break;
      fn(*h);
    }
    return !handlers.empty();
  }
  // Sends to the first object from `go` upward that handles H; returns it (or null).
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
  }
};

}  // namespace engine::ui
