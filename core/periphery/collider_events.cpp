/*
 * Passes each physics or click callback straight on to its matching event, first testing that the
 * optional holds one, because using an empty optional is undefined behaviour.
 */
#include "core/periphery/collider_events.h"

void ColliderEvents::OnTriggerEnter2D(engine::Collider2D* other) {
  if (onContactEnter) onContactEnter->Invoke(other);
}

void ColliderEvents::OnTriggerExit2D(engine::Collider2D* other) {
  if (onContactExit) onContactExit->Invoke(other);
}

void ColliderEvents::OnMouseUpAsButton() {
  if (onColliderClick) onColliderClick->Invoke();
}

void PhysicsEvents::OnTriggerEnter2D(engine::Collider2D* other) {
  if (ContactEnterEvent) ContactEnterEvent->Invoke(other);
}
