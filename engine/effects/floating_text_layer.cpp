/*
 * Lends out labels on one shared world-space canvas and takes them back when they finish. Taking a
 * label makes sure the canvas exists, then reuses the most recently returned one or builds a new
 * one whose finish callback returns it here. Idle labels are inactive and held by references that
 * turn false once their object is destroyed.
 */
#include "engine/effects/floating_text_layer.h"

#include <algorithm>

#include "engine/effects/floating_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace engine {

ui::Canvas* FloatingTextLayer::canvas() {
  if (canvas_) return canvas_.get();
  idle_.clear();  // the old canvas took its labels with it
  GameObject* go = GameObject::CreateWith<ui::RectTransform>("Floating texts");
  auto* rt = ui::GetRectTransform(go);
  rt->SetSizeDelta({0, 0});
  // The inverse scale makes that many canvas units span one world unit; labels divide their letter
  // size by it.
  const float s = 1 / kCanvasUnitsPerWorldUnit;
  rt->SetLocalScale({s, s, s});
  auto* c = go->AddComponent<ui::Canvas>();
  c->renderMode = ui::RenderMode::WorldSpace;
  c->referencePixelsPerUnit = kCanvasUnitsPerWorldUnit;
  c->SetSortingOrder(kSortingOrder);
  canvas_ = c;
  return c;
}

FloatingText* FloatingTextLayer::Take() {
  // Must come before the idle list is read, because building a new canvas empties that list.
  ui::Canvas* c = canvas();
  while (!idle_.empty()) {
    Ref<FloatingText> label = idle_.back();
    idle_.pop_back();
    if (!label) continue;  // destroyed while idle
    label->gameObject()->SetActive(true);
    return label.get();
  }
  GameObject* go = GameObject::CreateWith<ui::RectTransform>("Floating text", c->transform());
  auto* text = go->AddComponent<ui::Text>();
  text->raycastTarget = false;
  auto* label = go->AddComponent<FloatingText>();
  // Without this callback a finished label would destroy its object instead of coming back.
  label->onFinished = [this](FloatingText& f) { Return(f); };
  ++made_;
  return label;
}

void FloatingTextLayer::Return(FloatingText& label) {
  // Caps what a burst of labels leaves behind; entries whose object has died still count towards
  // the cap.
  if (idle_.size() >= kMaxIdle) {
    Destroy(label.gameObject());
    return;
  }
  label.gameObject()->SetActive(false);
  idle_.emplace_back(&label);
}

// Counts live labels only, since dead entries stay in the list until a take removes them or the
// canvas is rebuilt.
size_t FloatingTextLayer::idleCount() const {
  return static_cast<size_t>(std::count_if(idle_.begin(), idle_.end(),
                                           [](const Ref<FloatingText>& r) { return bool(r); }));
}

}  // namespace engine
