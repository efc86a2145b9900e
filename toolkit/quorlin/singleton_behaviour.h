#pragma once
// Keeps the first component of T created; a later copy destroys its own object at once and never
// sets itself up. DontDestroySingletonBehaviour also keeps its object across scene loads.
#include "toolkit/quorlin/common_behaviour.h"

namespace Quorlin {

template <class T>
class SingletonBehaviour : public CommonBehaviour {
 public:
  static T* Instance() {
    if (!instance) instance = engine::FindObjectOfType<T>(/*includeInactive=*/false);
    return instance.get();
  }

  void Awake() override {
    T* own = gameObject()->GetComponent<T>();
    if (instance && !instance.Is(own)) {
      engine::DestroyImmediate(gameObject());
      return;
    }
    instance = own;
    Init();
  }

  // The point at which a derived class sets itself up.
  virtual void Init() {}

 private:
  static inline engine::Ref<T> instance;
};

template <class T>
class DontDestroySingletonBehaviour : public SingletonBehaviour<T> {
 public:
  void Init() override {
    SingletonBehaviour<T>::Init();
    engine::DontDestroyOnLoad(this->gameObject());
  }
};

}  // namespace Quorlin
