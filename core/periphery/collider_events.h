#pragma once
// Relays the trigger contacts of the collider on this object, and taps on it, to event lists
// bound where the scene is built. A list that was never set is skipped.
#include <optional>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/trigger_listener2d.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_event.h"

class ColliderEvents : public engine::Component,
                       public engine::TriggerListener2D,
                       public engine::ui::IMouseHandler {
 public:
  // Set where the scene is built (emplace, then bind).
  std::optional<engine::ui::UiEvent<engine::Collider2D*>> onContactEnter;
  std::optional<engine::ui::UiEvent<engine::Collider2D*>> onContactExit;
  std::optional<engine::ui::UiEvent<>> onColliderClick;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  // A press released over the same collider.
  void OnMouseUpAsButton() override;
};

// Relays the beginning of the trigger contacts of the collider on this object.
class PhysicsEvents : public engine::Component, public engine::TriggerListener2D {
 public:
  std::optional<engine::ui::UiEvent<engine::Collider2D*>> ContactEnterEvent;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
