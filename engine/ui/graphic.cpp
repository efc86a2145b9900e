/*
 * Decides whether a screen point hits a graphic, first by its rectangle and then by walking up the
 * hierarchy, where one refusing filter is enough to turn the point down. It also marks the layout
 * when the graphic's size may matter to it.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {

Canvas* Graphic::canvas() const {
  return FindCanvas(gameObject());
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* cam) const {
  if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, cam))
    return false;
  bool groupsDone = false;
  for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
    bool stopAfter = false;
    for (const auto& c : g->components()) {
      if (!c->alive() || !c->enabled()) continue;
      // Only noted here, because the other components on this object must still be asked before
      // the walk ends.
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->overrideSorting())
        stopAfter = true;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (!filter) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        if (groupsDone) continue;
        if (!group->blocksRaycasts) return false;
        // Silences the canvas groups met from here on; other kinds of filter are still asked.
        if (group->ignoreParentGroups) groupsDone = true;
        continue;
      }
      if (!filter->IsRaycastLocationValid(screenPoint, cam)) return false;
    }
    if (stopAfter) break;
  }
  return true;
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = rectTransform(); rt && rt->alive())
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine::ui
