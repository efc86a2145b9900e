#pragma once
// A CommonBehaviour for interface objects: its cached rectangle, a forced two-pass rebuild of
// the layouts under it, and a quick off-and-on of its object.
#include "engine/ui/rect_transform.h"
#include "toolkit/quorlin/common_behaviour.h"

namespace Quorlin {

class CommonUIBehaviour : public CommonBehaviour {
 public:
  // Switches the object off, and back on 1 ms of real time later, unless it was destroyed in
  // between. Nothing to wait on.
  void ResetCanvas();

 protected:
  // The object's own rectangle (found first among its children's).
  engine::ui::RectTransform* rectTransform() {
    return GetCachedComponentInChildren<engine::ui::RectTransform>(true);
  }
  // When the object is active in the hierarchy, starts RebuildUI and returns at once, before it
  // has run.
  void RebuildAllRects();

 private:
  // At the end of this frame and again at the end of the next, rebuilds the layout of every
  // layout group on the object and its active children, in hierarchy order.
  engine::Routine RebuildUI();
};

}  // namespace Quorlin
