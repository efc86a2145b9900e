#include "toolkit/quorlin/common_behaviour.h"

#include "engine/base/log.h"

namespace Quorlin {
namespace {

// The same walk as GameObject::GetComponentInChildren: the object first, then its children in
// order, leaving out inactive branches unless asked.
engine::Component* FindInChildren(const engine::GameObject* go, const ComponentType& type,
                                  bool includeInactive) {
  if (!includeInactive && !go->activeInHierarchy()) return nullptr;
  for (const auto& c : go->components()) {
    if (c->alive() && type.matches(c.get())) return c.get();
  }
  for (const auto& child : go->children()) {
    if (engine::Component* found = FindInChildren(child.get(), type, includeInactive)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

engine::Component* CommonBehaviour::GetCachedComponentInChildren(const ComponentType& componentType,
                                                                 bool includeInactive) {
  if (!componentType) {
    engine::Log::Error("GetCachedComponentInChildren: no component type given");
    return nullptr;
  }
  auto it = _cachedComponents.find(componentType.id);
  if (it != _cachedComponents.end()) {
    engine::Component* cached = it->second.get();
    // A hit on an object that has since been switched off does not count when inactive
    // objects are excluded: search again.
    if (cached && (includeInactive || cached->gameObject()->activeInHierarchy())) return cached;
  }
  engine::Component* found = FindInChildren(gameObject(), componentType, includeInactive);
  if (found) _cachedComponents[componentType.id] = found;
  return found;
}

void CommonBehaviour::CancelPreviousInitOperation() {
  if (_initCancellationTokenSource) _initCancellationTokenSource->Cancel();
  _initCancellationTokenSource.reset();
}

engine::CancellationSource& CommonBehaviour::initCancellationTokenSource() {
  if (!_initCancellationTokenSource) _initCancellationTokenSource.emplace();
  return *_initCancellationTokenSource;
}

}  // namespace Quorlin
