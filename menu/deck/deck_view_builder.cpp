#include "menu/deck/deck_view_builder.h"

// An empty page until the deck page is built.
MiddleViews* BuildDeckView(const MenuPageContext& context) {
  auto* group = context.page->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  auto* view = context.page->gameObject()->AddComponent<MiddleViews>();
  view->parentCanvas = context.canvas;
  view->canvasGroup = group;
  view->SetReceiver(context.tab);
  return view;
}
