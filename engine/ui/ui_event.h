#pragma once
// A control's event: listeners bound when the scene is built (kept for the object's life) and
// listeners added at run time (removable one by one or all at once). Bound ones run first.
#include <functional>

#include "engine/event/event.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Run-time listeners.
  SubscriptionId AddListener(Handler h, LifeFlagPtr owner = nullptr) {
    return runtime_.Add(std::move(h), std::move(owner));
  }
  template <class T, class M>
  SubscriptionId AddListener(T* obj, M method) {
    return runtime_.Add(obj, method);
  }
  void RemoveListener(SubscriptionId id) { runtime_.Remove(id); }
  template <class T, class M>
  void RemoveListener(T* obj, M method) {
    runtime_.Remove(obj, method);
  }
  // Removes the run-time listeners only; scene bindings stay.
  void RemoveAllListeners() { runtime_.Clear(); }

  // A binding made by a scene or template builder.
  SubscriptionId AddPersistentListener(Handler h, LifeFlagPtr owner = nullptr) {
    return persistent_.Add(std::move(h), std::move(owner));
  }
  template <class T, class M>
  SubscriptionId AddPersistentListener(T* obj, M method) {
    return persistent_.Add(obj, method);
  }
  size_t persistentCount() const { return persistent_.count(); }
  size_t runtimeCount() const { return runtime_.count(); }

  void Invoke(Args... args) {
    persistent_.Invoke(args...);
    runtime_.Invoke(args...);
  }

 private:
  Event<Args...> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine::ui
