#include "toolkit/quorlin/common_ui_behaviour.h"

#include <vector>

#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"

namespace Quorlin {

void CommonUIBehaviour::ResetCanvas() {
  engine::Ref<engine::GameObject> object = gameObject();
  object->SetActive(false);
  // A delayed call of this component keeps running while its object is off (a routine would
  // stop), and the handle reads null if the object went away during the wait.
  Invoke(
      "ResetCanvas", 0.001f,
      [object] {
        if (object) object->SetActive(true);
      },
      engine::Clock::Real);
}

void CommonUIBehaviour::RebuildAllRects() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(RebuildUI());
}

engine::Routine CommonUIBehaviour::RebuildUI() {
  co_await engine::WaitForEndOfFrame();
  std::vector<engine::Ref<engine::ui::RectTransform>> rects;
  for (engine::ui::LayoutGroup* group :
       gameObject()->GetComponentsInChildren<engine::ui::LayoutGroup>(false)) {
    rects.emplace_back(group->rectTransform());
  }
  for (auto& rect : rects) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect.get());
  co_await engine::WaitForEndOfFrame();
  for (auto& rect : rects) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect.get());
}

}  // namespace Quorlin
