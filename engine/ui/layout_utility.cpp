/*
 * Answers size queries by scanning an object's components and letting their ILayoutElement values
 * compete in GetProperty. The public getters differ in the member they pass, and the preferred
 * ones also apply the minimum as a floor. The axis versions pick width for axis 0 and height for
 * any other value. Nothing is cached, so each call scans again.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/scene/world.h"
#include "engine/ui/layout_interfaces.h"

namespace engine::ui {
namespace {

// Component order does not affect the result: a lower priority never replaces a higher one, and
// equal priorities keep the larger value.
float GetProperty(const RectTransform* rect, float (ILayoutElement::*getter)() const,
                  float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float value = fallback;
  int bestPriority = INT_MIN;
  for (const auto& c : rect->gameObject()->components()) {
    if (!c->alive() || !c->enabled()) continue;
    auto* element = dynamic_cast<ILayoutElement*>(c.get());
    if (!element) continue;
    const int priority = element->layoutPriority();
    if (priority < bestPriority) continue;
    const float v = (element->*getter)();
    // This skip comes before bestPriority is raised, so an element without an opinion cannot shut
    // out lower ones. With priority 0 saying 50 and priority 1 saying -1, the result is 50; had
    // priority 1 said 30, it would be 30.
    if (v < 0) continue;
    if (priority > bestPriority) {
      value = v;
      bestPriority = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
  return GetProperty(rect, &ILayoutElement::minWidth, 0);
}
float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
  // A minimum of 80 with a preferred width of 50 gives 80, so callers can rely on preferred >=
  // min.
  return std::max(GetMinWidth(rect), GetProperty(rect, &ILayoutElement::preferredWidth, 0));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
  return GetProperty(rect, &ILayoutElement::flexibleWidth, 0);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) {
  return GetProperty(rect, &ILayoutElement::minHeight, 0);
}
float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
  return std::max(GetMinHeight(rect), GetProperty(rect, &ILayoutElement::preferredHeight, 0));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
  return GetProperty(rect, &ILayoutElement::flexibleHeight, 0);
}
float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
  // A null object counts as ignored, so callers can skip it without a test of their own.
  if (!go) return true;
  for (const auto& c : go->components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get()); ignorer && ignorer->ignoreLayout())
      return true;
  }
  return false;
}

}  // namespace engine::ui
