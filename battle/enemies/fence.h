#pragma once
// Stand-in of the fence until it is built: its death event and its heal.
#include "engine/event/event.h"
#include "engine/scene/world.h"

class Fence : public engine::Component {
 public:
  // Raised once when the fence's health reaches 0.
  static inline engine::Event<> OnDeath;
  float healedPercent = 0;
  void Heal(float percent) { healedPercent += percent; }
};
