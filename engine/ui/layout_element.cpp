/*
 * Stores a changed setting and marks the layout for rebuild; setting the value already held
 * returns early, so repeating a setter each frame asks for no rebuild.
 */
#include "engine/ui/layout_element.h"

#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {

void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  MarkDirty();
}
void LayoutElement::SetIgnoreLayout(bool v) {
  if (ignoreLayout_ == v) return;
  ignoreLayout_ = v;
  MarkDirty();
}
void LayoutElement::SetLayoutPriority(int v) {
  if (layoutPriority_ == v) return;
  layoutPriority_ = v;
  MarkDirty();
}
void LayoutElement::MarkDirty() {
  LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform(this));
}

}  // namespace engine::ui
