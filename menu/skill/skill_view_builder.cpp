#include "menu/skill/skill_view_builder.h"

// An empty page until the skill page is built.
MiddleViews* BuildSkillView(const MenuPageContext& context) {
  auto* group = context.page->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  auto* view = context.page->gameObject()->AddComponent<MiddleViews>();
  view->parentCanvas = context.canvas;
  view->canvasGroup = group;
  view->SetReceiver(context.tab);
  return view;
}
