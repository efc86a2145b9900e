#include "toolkit/tools/fill_rect_transform_to_parent.h"

#include "engine/base/log.h"
#include "engine/ui/ui_image.h"

namespace Tools {

void FillRectTransformToParent::Start() {
  ActivateControlStatus(true);
  if (resizeOnStart) Resize();
}

void FillRectTransformToParent::ActivateControlStatus(bool activate) {
  if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(transform())) rt->SetSizeDriven(activate);
}

void FillRectTransformToParent::Resize() {
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (!rt) return;
  if (modifyBasedOnImageSpritesRatio) {
    auto* image = gameObject()->GetComponent<engine::ui::Image>();
    if (!image) {
      engine::Log::Warning(
          "Image component is not attached where ratio is selected to be modified sprite ratio");
    } else if (!image->sprite() || image->preferredHeight() == 0 || image->preferredWidth() == 0) {
      ratio = 1;
    } else {
      ratio = image->preferredHeight() / image->preferredWidth();
    }
  }
  // A shape without height or width has no aspect to keep.
  const float r = ratio > 0 ? ratio : 1;
  const engine::ui::RectTransform* parent = rt->parentRect();
  const engine::Vector2 size = parent ? parent->rect().size() : engine::Vector2{0, 0};
  const float a = size.x == 0 ? 1 : size.y / size.x;
  rt->SetSizeDelta({0, 0});
  // Covering the parent at the content's exact aspect: the full height and r / a of the
  // width when the parent is relatively taller, else the full width and a / r of the height.
  if (a > r) {
    const float b = (1 - a / r) * 0.5f;
    rt->SetAnchors({b, 0}, {1 - b, 1});
  } else {
    const float c = (1 - r / a) * 0.5f;
    rt->SetAnchors({0, c}, {1, 1 - c});
  }
}

}  // namespace Tools
