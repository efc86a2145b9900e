#pragma once
// Base of everything that lives in a scene, and the handle that reads null once it is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/base/life_flag.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const = 0;
  int GetInstanceID() const { return instanceId_; }
  const LifeFlagPtr& lifeFlag() const { return life_; }
  // False from the moment Destroy is called.
  bool alive() const { return alive_; }

 protected:
  void MarkDead() {
    life_->alive = false;
    alive_ = false;
  }

 private:
  LifeFlagPtr life_;
  int instanceId_;
  bool alive_ = true;  // the flag's value, read here without following the pointer
};

// A handle to an Object (or anything deriving from it): reads as null once the object is
// destroyed, so a cached reference never needs clearing.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: handles are made implicitly from pointers
    if (p) flag_ = p->lifeFlag();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()) {  // NOLINT
    if (ptr_) flag_ = o.flag();
  }

  T* get() const { return flag_ && flag_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT
  const LifeFlagPtr& flag() const { return flag_; }
  void reset() {
    ptr_ = nullptr;
    flag_.reset();
  }
  // Same object (dead or alive).
  bool Is(const T* p) const { return ptr_ == p && ptr_ != nullptr; }

 private:
  T* ptr_ = nullptr;
  LifeFlagPtr flag_;
};

}  // namespace engine
