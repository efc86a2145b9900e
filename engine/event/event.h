#pragma once
// Typed multicast events. Subscribers are called in the order they were added. Dispatch runs
// over a snapshot, so handlers may add or remove subscribers (a removed one is not called later
// in the same dispatch; an added one is called from the next dispatch). A subscriber whose owner
// was destroyed is never called and is dropped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/life_flag.h"

namespace engine {

using SubscriptionId = uint64_t;

namespace detail {
inline SubscriptionId NextSubscriptionId() {
  static SubscriptionId next = 0;
  return ++next;
}
// Identity of a (object, member function) pair, so a method can be removed like it was added.
struct MethodKey {
  const void* object = nullptr;
  std::array<unsigned char, 16> bytes{};
  size_t size = 0;
  bool operator==(const MethodKey& o) const {
    return object == o.object && size == o.size &&
           std::memcmp(bytes.data(), o.bytes.data(), size) == 0;
  }
  template <class F>
  static MethodKey Of(const void* obj, F fn) {
    static_assert(sizeof(F) <= 16, "member pointer too large");
    MethodKey k;
    k.object = obj;
    k.size = sizeof(F);
    std::memcpy(k.bytes.data(), &fn, sizeof(F));
    return k;
  }
};
template <class T>
LifeFlagPtr OwnerFlagOf(T* obj) {
  if constexpr (requires { obj->lifeFlag(); }) {
    return obj->lifeFlag();
  } else {
    return nullptr;
  }
}
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A handler, optionally tied to an owner: once the owner is dead the handler is skipped.
  SubscriptionId Add(Handler handler, LifeFlagPtr owner = nullptr) {
    return Push(std::move(handler), std::move(owner), {});
  }
  // A method of an object; removable with Remove(obj, method). Tied to the object's life when
  // the object has one.
  template <class T, class M>
  SubscriptionId Add(T* obj, M method) {
    auto key = detail::MethodKey::Of(obj, method);
    return Push([obj, method](Args... args) { (obj->*method)(args...); }, detail::OwnerFlagOf(obj),
                key);
  }
  void Remove(SubscriptionId id) {
    for (auto it = subs_->begin(); it != subs_->end(); ++it) {
      if ((*it)->id == id) {
        Erase(it);
        return;
      }
    }
  }
  // Removes the last subscription of this method on this object, like removing a delegate.
  template <class T, class M>
  void Remove(T* obj, M method) {
    auto key = detail::MethodKey::Of(obj, method);
    for (auto it = subs_->rbegin(); it != subs_->rend(); ++it) {
      if ((*it)->key == key) {
        Erase(std::next(it).base());
        return;
      }
    }
  }
  // Removes every subscription of this object.
  void RemoveAllOf(const void* obj) {
    for (auto it = subs_->begin(); it != subs_->end();) {
      if ((*it)->key.object == obj) {
        (*it)->removed = true;
        it = subs_->erase(it);
      } else {
        ++it;
      }
    }
  }
  void Clear() {
    for (auto& s : *subs_) s->removed = true;
    subs_->clear();
  }

  bool HasSubscribers() const {
    return std::any_of(subs_->begin(), subs_->end(), [](const auto& s) {
      return !s->removed && (!s->hasOwner || IsAlive(s->owner));
    });
  }
  size_t count() const { return subs_->size(); }

  void Invoke(Args... args) {
    if (subs_->empty()) return;
    // Snapshot: handlers may change the list while we run. Dead owners are dropped first,
    // since a handler may free this event.
    DropDead();
    std::vector<std::shared_ptr<Sub>> snapshot = *subs_;
    for (auto& s : snapshot) {
      if (s->removed || (s->hasOwner && !IsAlive(s->owner))) continue;
      s->handler(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Sub {
    SubscriptionId id;
    Handler handler;
    LifeFlagPtr owner;
    bool hasOwner;
    detail::MethodKey key;
    bool removed = false;
  };
  SubscriptionId Push(Handler h, LifeFlagPtr owner, detail::MethodKey key) {
    auto s = std::make_shared<Sub>();
    s->id = detail::NextSubscriptionId();
    s->handler = std::move(h);
    s->hasOwner = owner != nullptr;
    s->owner = std::move(owner);
    s->key = key;
    subs_->push_back(s);
    return s->id;
  }
  template <class It>
  void Erase(It it) {
    (*it)->removed = true;
    subs_->erase(it);
  }
  void DropDead() {
    std::erase_if(*subs_, [](const auto& s) { return s->hasOwner && !IsAlive(s->owner); });
  }

  std::unique_ptr<std::vector<std::shared_ptr<Sub>>> subs_ =
      std::make_unique<std::vector<std::shared_ptr<Sub>>>();
};

}  // namespace engine
