#pragma once
// Base of the menu's three pages (deck, battle, skill). A page is sized to the menu canvas when
// it starts; the panel shows one page at a time through its canvas group.
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "menu/shell/in_game_notification.h"

class MiddleViews : public InGameNotificationTriggerer {
 public:
  engine::Ref<engine::ui::Canvas> parentCanvas;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  void Start() override { StartView(); }

  // Sizes the page to the canvas, then runs OnStart. Pages that extend it run this step first.
  virtual void StartView();
  virtual void OnStart() {}
  // Shown page: visible, interactable and blocking input; hidden page: none of these.
  virtual void OnViewSelected();
  virtual void OnViewUnSelected();

  // Turns every sprite renderer under the picture container on or off, inactive ones included.
  void SetEnemiesActive(bool active);

  void SetImageContainer(engine::ui::RectTransform* container) { imageContainer = container; }
  engine::ui::RectTransform* GetImageContainer() const { return imageContainer.get(); }

 protected:
  engine::Ref<engine::ui::RectTransform> imageContainer;
};
