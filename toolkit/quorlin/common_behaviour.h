#pragma once
// A component base with a per-object cache of components found among its children and a
// cancellation source for an asynchronous set-up, cancelled on destruction.
//
// The cache is keyed by the component type itself, not by its short name: two types that share
// a name in different namespaces each get their own entry, so a lookup never hands back a
// component of the wrong type.
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/routine/cancellation.h"
#include "engine/scene/world.h"

namespace Quorlin {

// A component type chosen at run time: its identity and a test of whether a component is one.
// A default-made one names no type.
struct ComponentType {
  std::type_index id = typeid(void);
  bool (*matches)(const engine::Component*) = nullptr;

  template <class T>
  static ComponentType Of() {
    static_assert(std::is_base_of_v<engine::Component, T>);
    return {typeid(T),
            [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; }};
  }
  explicit operator bool() const { return matches != nullptr; }
};

class CommonBehaviour : public engine::Component {
 public:
  // The first component of `componentType` on this object or below it (inactive objects too when
  // `includeInactive`), remembered until it is destroyed. A type-less request logs and gives none.
  engine::Component* GetCachedComponentInChildren(const ComponentType& componentType,
                                                  bool includeInactive = true);
  template <class T>
  T* GetCachedComponentInChildren(bool includeInactive = true) {
    return dynamic_cast<T*>(GetCachedComponentInChildren(ComponentType::Of<T>(), includeInactive));
  }

  // True while no cancellation source exists.
  bool IsOperationCanceled() const { return !_initCancellationTokenSource.has_value(); }
  virtual void SetActive(bool active) { gameObject()->SetActive(active); }

  void OnDestroy() override { CancelPreviousInitOperation(); }

 protected:
  // Cancels, releases and forgets the current source; the next use makes a fresh one.
  void CancelPreviousInitOperation();
  // The current source, made when missing. Hand its token to an asynchronous set-up.
  engine::CancellationSource& initCancellationTokenSource();

 private:
  std::unordered_map<std::type_index, engine::Ref<engine::Component>> _cachedComponents;
  std::optional<engine::CancellationSource> _initCancellationTokenSource;
};

}  // namespace Quorlin
