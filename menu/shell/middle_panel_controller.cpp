#include "menu/shell/middle_panel_controller.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

void MiddlePanelController::Start() {
  StartCoroutine(OpenOnBattlePage());
}

engine::Routine MiddlePanelController::OpenOnBattlePage() {
  co_await engine::WaitForEndOfFrame();
  scrollFraction = 0.5f;
  if (scrollbar) scrollbar->SetValue(scrollFraction);
  currentView = battleView;
  if (currentView) currentView->OnViewSelected();
  if (scrollRect) scrollRect->horizontal = false;
}

void MiddlePanelController::SetView(UI_VIEW view) {
  MiddleViews* next = nullptr;
  float target = 0;
  switch (view) {
    case UI_VIEW::DECK:
      next = deckView.get();
      target = 0;
      break;
    case UI_VIEW::BATTLE:
      next = battleView.get();
      target = scrollFraction;
      break;
    case UI_VIEW::SKILL:
      next = skillView.get();
      target = 2 * scrollFraction;
      break;
    default:
      // Checked before the current page is hidden, so the menu never shows no page at all.
      return;
  }
  if (currentView) currentView->OnViewUnSelected();
  // A slide is never cut short: a later one simply writes after it and ends later.
  if (scrollbar)
    engine::ui::UiTween::Value(scrollbar.get(), target, 0.2f).SetEase(engine::Ease::OutQuint);
  if (battleView) battleView->SetEnemiesActive(view == UI_VIEW::BATTLE);
  if (next) next->OnViewSelected();
  currentView = next;
}
