#pragma once
// What the menu's builder hands each page builder: the page's own rectangle inside the pages'
// scroll content (already as large as the canvas), the menu canvas and camera, the scene's UI
// root, the page's tab (the receiver of its badge) and the layer above the pages for popups.
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

class MainMenuUiController;
class InGameNotificationReceiver;

struct MenuPageContext {
  engine::ui::RectTransform* page = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::Camera* camera = nullptr;
  MainMenuUiController* root = nullptr;
  InGameNotificationReceiver* tab = nullptr;
  engine::Transform* popupLayer = nullptr;
};
