#pragma once
// The shared "is it still alive" flag behind every handle. An object owns one; handles and
// subscriptions keep a copy and read it before touching the object.
#include <memory>

namespace engine {

struct LifeFlag {
  bool alive = true;
};
using LifeFlagPtr = std::shared_ptr<LifeFlag>;

inline bool IsAlive(const LifeFlagPtr& flag) {
  return flag && flag->alive;
}

}  // namespace engine
