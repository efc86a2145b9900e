/*
 * Gives each object a fresh id and a life flag shared with its handles.
 */
#include "engine/scene/object.h"

namespace engine {
namespace {
int NextInstanceId() {
  static int next = 0;
  return ++next;
}
}  // namespace

Object::Object() : life_(std::make_shared<LifeFlag>()), instanceId_(NextInstanceId()) {}

Object::~Object() {
  life_->alive = false;
}

}  // namespace engine
