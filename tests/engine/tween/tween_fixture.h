#pragma once
// A world with one object to tween, stepped in even frames.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void Frames(int n) { world.StepFrames(n, kFrame); }
  // Steps until about `seconds` of real time have passed.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  World world;
  GameObject* object = GameObject::Create("thing");
  Transform* tr = object->transform();
};

}  // namespace engine
