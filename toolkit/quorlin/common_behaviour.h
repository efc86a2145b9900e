#pragma once
// A component base with a per-object cache of components found among its children (keyed by the
// type's name) and a cancellation source for an asynchronous set-up, cancelled on destruction.
#include <map>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/routine/cancellation.h"
#include "engine/scene/world.h"

namespace Quorlin {

class CommonBehaviour : public engine::Component {
 public:
  template <class T>
  T* GetCachedComponentInChildren(bool includeInactive = true) {
    const std::string key = typeid(T).name();
    auto it = _cachedComponents.find(key);
    if (it != _cachedComponents.end()) {
      if (auto* cached = dynamic_cast<T*>(it->second.get())) return cached;
    }
    T* found = gameObject()->GetComponentInChildren<T>(includeInactive);
    if (found) _cachedComponents[key] = found;
    return found;
  }

  bool IsOperationCanceled() const { return !_initCancellationTokenSource.has_value(); }
  virtual void SetActive(bool active) { gameObject()->SetActive(active); }

  void OnDestroy() override { CancelPreviousInitOperation(); }

 protected:
  void CancelPreviousInitOperation() {
    if (_initCancellationTokenSource) _initCancellationTokenSource->Cancel();
    _initCancellationTokenSource.reset();
  }
  engine::CancellationSource& initCancellationTokenSource() {
    if (!_initCancellationTokenSource) _initCancellationTokenSource.emplace();
    return *_initCancellationTokenSource;
  }

 private:
  std::map<std::string, engine::Ref<engine::Component>> _cachedComponents;
  std::optional<engine::CancellationSource> _initCancellationTokenSource;
};

}  // namespace Quorlin
