#pragma once
// Passes a tap on its object's collider (a press and release over it) to its owner: the click
// object of a cart or an outpost, active only while they are clickable.
#include <functional>

#include "engine/scene/world.h"
#include "engine/ui/event_interfaces.h"

class TapRelay : public engine::Component, public engine::ui::IMouseHandler {
 public:
  std::function<void()> onTap;
  void OnMouseUpAsButton() override {
    if (onTap) onTap();
  }
};
