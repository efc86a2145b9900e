#include "engine/ui/canvas_group.h"

#include "engine/math/mathf.h"
#include "engine/scene/world.h"

namespace engine::ui {
namespace {
// Calls fn on each enabled group from `go` upward; stops after a group that ignores parents or
// when fn returns false.
template <class F>
void ForEachGroup(const GameObject* go, F fn) {
  for (const GameObject* g = go; g; g = g->parentObject()) {
    if (!g->GetComponent<CanvasGroup>()) continue;  // most objects have none
    bool stop = false;
    for (const auto& c : g->components()) {
      if (!c->alive() || !c->enabled()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        if (!fn(*group) || group->ignoreParentGroups) stop = true;
      }
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    a *= Mathf::Clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    ok = ok && g.interactable;
    return ok;
  });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    ok = ok && g.blocksRaycasts;
    return ok;
  });
  return ok;
}

}  // namespace engine::ui
