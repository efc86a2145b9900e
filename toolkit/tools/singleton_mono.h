#pragma once
// One scene component of type T that any code can reach: looked up among all loaded objects
// (inactive ones included) on first use and cached; a destroyed instance counts as none.
#include "engine/scene/world.h"

namespace Tools {

template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* Get() {
    if (!_instance) _instance = engine::FindObjectOfType<T>(/*includeInactive=*/true);
    return _instance.get();
  }

  void OnDestroy() override { ReleaseInstance(); }

 protected:
  SingletonMono() = default;
  // The destruction step. Derived managers with destruction work of their own override it and
  // call this first.
  virtual void ReleaseInstance() {
    if (_instance.Is(static_cast<T*>(this))) _instance.reset();
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Tools
