/*
 * Routes each touch by its phase through a per-finger state that lives in pointers_ from press to
 * release. Press raycasts the UI once and picks the objects that later get the up, click and drag
 * calls; Move refreshes the position and hit and drives the drag; Release reads what Move left
 * behind and closes everything. Scene colliders follow a parallel path through colliderPress.
 * Handlers run synchronously in the middle of these steps, so references held in the event data
 * are read again after calls.
 */
#include "engine/ui/event_system.h"

#include <limits>

#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"

namespace engine::ui {
namespace {
constexpr int kIgnoreRaycastLayer = 2;
}

void EventSystem::OnFrameStart() {
  if (!enabled) return;
  ProcessTouches(Input::touches());
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) const {
  // With no UiSystem in the world the result is empty, which callers treat as a miss.
  auto* ui = World::Current().FindSystem<UiSystem>();
  if (!ui) return {};
  auto hits = ui->RaycastAll(screenPoint);
  return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const auto& [id, p] : pointers_) {
    // A negative id matches every held pointer. Entries are erased on release, so a lifted finger
    // no longer counts.
    if ((pointerId < 0 || id == pointerId) && p.over) return true;
  }
  return false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::ProcessTouches(std::span<const Touch> touches) {
  for (const Touch& t : touches) {
    // operator[] creates a state for an id not seen before, so a touch whose first phase is not
    // Began still has an entry.
    PointerState& p = pointers_[t.fingerId];
    switch (t.phase) {
      case TouchPhase::Began:
        // A fresh state keeps the targets and flags of an earlier press with the same finger id
        // out of this one.
        p = PointerState{};
        Press(p, t);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(p, t);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // Release does no UI raycast of its own, so Move must first bring the position and hit up
        // to the lift point; this can also send a last drag.
        Move(p, t);
        Release(p, t, t.phase == TouchPhase::Canceled);
        pointers_.erase(t.fingerId);
        break;
    }
  }
}

GameObject* EventSystem::ColliderUnder(Vector2 screenPoint) const {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  // 1 << 2 is 4, so only that bit is cleared from what the camera draws.
  const int mask = cam->cullingMask & ~(1 << kIgnoreRaycastLayer);
  GameObject* best = nullptr;
  float bestDepth = std::numeric_limits<float>::max();
  for (Collider2D* c : Physics2D::OverlapPointAll({world.x, world.y}, mask)) {
    // Depth is taken at the object's own position, not at the touched point of its shape.
    const float depth = cam->WorldToScreenPoint(c->transform()->position()).z;
    if (depth < bestDepth) {  // nearest to the camera; ties keep the earliest made
      bestDepth = depth;
      best = c->gameObject();
    }
  }
  return best;
}

void EventSystem::Press(PointerState& p, const Touch& t) {
  PointerEventData& e = p.data;
  e.pointerId = t.fingerId;
  e.position = t.position;
  e.delta = {};
  e.pressPosition = t.position;
  e.pointerCurrentRaycast = Raycast(t.position);
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  e.pressEventCamera = e.pointerCurrentRaycast.camera;
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
  p.over = hit != nullptr;
  e.pointerEnter = hit;
  if (hit) {
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler, the click handler becomes the pressed object. For a label inside a
    // button that only handles clicks, hit is the label and pointerPress the button, which Release
    // later compares.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    e.clickTime = Time::unscaledTime();
    // The drag target is fixed here, so drags keep going to it after the pointer leaves its
    // rectangle.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag) {
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    }
  }
  if (!hit || !uiBlocksColliderTaps) {
    if (GameObject* target = ColliderUnder(t.position)) {
      // Remembered so that drag and up reach the object that got the down, wherever the pointer
      // goes.
      p.colliderPress = target;
      ExecuteEvents::Execute<IMouseHandler>(target, [](IMouseHandler& h) { h.OnMouseDown(); });
    }
  }
}

void EventSystem::Move(PointerState& p, const Touch& t) {
  PointerEventData& e = p.data;
  // Both this and delta need the old position, so they come before it is overwritten.
  const bool moved = t.position != e.position;
  e.delta = t.position - e.position;
  e.position = t.position;
  // A still pointer keeps a valid hit, but with none it is cast again each frame, so UI appearing
  // under it is found.
  if (moved || !e.pointerCurrentRaycast.isValid()) e.pointerCurrentRaycast = Raycast(t.position);
  p.over = e.pointerCurrentRaycast.isValid();
  e.pointerEnter = e.pointerCurrentRaycast.gameObject;

  if (GameObject* drag = e.pointerDrag.get()) {
    if (!e.dragging && moved) {
      const float threshold = pixelDragThreshold;
      // Distance is measured from the press, so slow movement adds up. Squares avoid a root: a
      // move of (6, 8) gives 100, which meets a threshold of 10.
      const bool beyond = (e.position - e.pressPosition).sqrMagnitude() >= threshold * threshold;
      if (!e.useDragThreshold || beyond) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // Set after the call, so dragging is still false while OnBeginDrag runs. The first OnDrag
        // follows in the same pass.
        e.dragging = true;
      }
    }
    if (e.dragging && moved && e.pointerDrag) {
      // A drag of something else than what was pressed ends the press without a click.
      if (e.pointerPress && e.pointerPress.get() != e.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        // Cleared so that Release does not send a second OnPointerUp to this object.
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
      }
      ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(),
                                           [&](IDragHandler& h) { h.OnDrag(e); });
    }
  }
  // Collider drags have no threshold; any movement after the press is sent.
  if (moved && p.colliderPress) {
    ExecuteEvents::Execute<IMouseHandler>(p.colliderPress.get(),
                                          [](IMouseHandler& h) { h.OnMouseDrag(); });
  }
}

// Sends up, then click or drop, then end of drag. A cancelled touch still gets up and end of drag,
// so handlers can close their state, but no click or drop.
void EventSystem::Release(PointerState& p, const Touch& t, bool cancelled) {
  PointerEventData& e = p.data;
  GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
  if (GameObject* pressed = e.pointerPress.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  }
  GameObject* clickHandler =
      hit ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) : nullptr;
  // The click needs the same handler at press and release, so sliding between two children of one
  // button still clicks. A drag of the pressed object itself stays eligible, and then the click
  // takes the place of the drop.
  if (!cancelled && e.pointerPress && e.pointerPress.get() == clickHandler && e.eligibleForClick) {
    ++e.clickCount;
    ExecuteEvents::Execute<IPointerClickHandler>(
        clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (!cancelled && hit && e.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
  }
  if (e.dragging && e.pointerDrag) {
    ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.dragging = false;
  e.pointerDrag = nullptr;

  if (GameObject* target = p.colliderPress.get()) {
    ExecuteEvents::Execute<IMouseHandler>(target, [](IMouseHandler& h) { h.OnMouseUp(); });
    // The button call needs the release over the same collider as the press; OnMouseUp above is
    // sent regardless.
    if (!cancelled && p.colliderPress && (!hit || !uiBlocksColliderTaps) &&
        ColliderUnder(t.position) == p.colliderPress.get()) {
      ExecuteEvents::Execute<IMouseHandler>(p.colliderPress.get(),
                                            [](IMouseHandler& h) { h.OnMouseUpAsButton(); });
    }
  }
  p.colliderPress = nullptr;
}

}  // namespace engine::ui
