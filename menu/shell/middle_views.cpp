/*
 * Sizes a menu page to its canvas at the start, then shows or hides it through its canvas group
 * while the page object stays active. The pictures' sprite renderers are switched by a separate
 * call, which whoever changes the page has to make as well.
 */
#include "menu/shell/middle_views.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

void MiddleViews::StartView() {
  auto* own = dynamic_cast<engine::ui::RectTransform*>(transform());
  auto* canvasRect =
      parentCanvas ? dynamic_cast<engine::ui::RectTransform*>(parentCanvas->transform()) : nullptr;
  // If either rectangle is missing the page keeps its size, and OnStart still runs.
  if (own && canvasRect) own->SetSizeDelta(canvasRect->rect().size());
  OnStart();
}

void MiddleViews::OnViewSelected() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 1;
  canvasGroup->interactable = true;
  canvasGroup->blocksRaycasts = true;
}

void MiddleViews::OnViewUnSelected() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 0;
  canvasGroup->interactable = false;
  canvasGroup->blocksRaycasts = false;
}

void MiddleViews::SetEnemiesActive(bool active) {
  if (!imageContainer) return;
  for (auto* sprite :
       imageContainer->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->SetEnabled(active);
}
