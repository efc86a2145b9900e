/*
 * Converts between world, UI and screen positions for the tutorials, tells them whether what they
 * point at has come to rest, and places the caption. The queries look up the current battle UI,
 * level and shop on each call and hold no state. Missing objects lead to a fallback value instead
 * of an error, so callers can ask at any time in a scene's life.
 */
#include "tutorials/tutorial_screen.h"

#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/ui/screen_point_indicator.h"
#include "core/ui/ui_builders.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransformUtility;

namespace TutorialScreen {

Vector2 ScreenOfWorld(Vector3 world) {
  GameplayUiController* ui = GameplayUiController::Current();
  return RectTransformUtility::WorldToScreenPoint(ui && ui->MainCam ? ui->MainCam.get() : nullptr,
                                                  world);
}

// The camera of the element's own canvas comes first and the battle's UI camera is the fallback. A
// null element gives the zero point, which can't be told from a real position there.
Vector2 ScreenOfUi(const engine::Transform* t) {
  if (!t) return {};
  engine::Camera* cam = nullptr;
  if (auto* canvas = t->gameObject()->GetComponentInParent<engine::ui::Canvas>())
    cam = canvas->eventCamera();
  if (!cam) {
    GameplayUiController* ui = GameplayUiController::Current();
    cam = ui ? ui->GetUICamera() : nullptr;
  }
  return RectTransformUtility::WorldToScreenPoint(cam, t->position());
}

// Without an indicator the screen coordinates are returned unchanged as the point.
Vector3 HandPointOver(Vector2 screen) {
  ScreenPointIndicator* indicator = ScreenPointIndicator::Get();
  Vector2 p = indicator ? indicator->ScreenToWorldPosition(screen) : screen;
  return {p.x, p.y, 0};
}

// An element also counts as growing while one of its parents does: a panel at scale 0.5 makes its
// full-size button fail. The walk stops before the root canvas's scale, which is not part of such
// an animation.
bool IsShownFullSize(const engine::Transform* t) {
  if (!t || !t->gameObject()->activeInHierarchy()) return false;
  for (const engine::Transform* p = t; p; p = p->parent()) {
    auto* canvas = p->gameObject()->GetComponent<engine::ui::Canvas>();
    if (canvas && canvas->isRootCanvas()) break;
    if (p->localScale().x < 0.99f || p->localScale().y < 0.99f) return false;
  }
  return true;
}

bool BattleCameraAtRest() {
  GameplayUiController* ui = GameplayUiController::Current();
  engine::Camera* cam = ui && ui->MainCam ? ui->MainCam.get() : nullptr;
  // A tween can be registered on the transform or on the camera itself, so both are asked. No
  // camera counts as at rest.
  return !cam || (!engine::Tween::IsTweening(cam->transform()) && !engine::Tween::IsTweening(cam));
}

// The level's own shop goes before the global one. A shop that is closing counts as not open, so
// nothing points at cards on their way out.
InGameShop* OpenShop() {
  LevelController* level = LevelController::Get();
  InGameShop* shop = level && level->inGameShop ? level->inGameShop.get() : InGameShop::Get();
  return shop && shop->isOpen() && !shop->isClosing() ? shop : nullptr;
}

void HandOnTop(engine::Transform* hand) {
  if (hand) hand->SetAsLastSibling();
}

}  // namespace TutorialScreen

void TutorialCaption::Show(const std::string& text, std::optional<engine::Vector2> hole) {
  TutorialCaption* caption = Get();
  if (!caption || !caption->captionTxt) return;
  caption->captionTxt->SetText(text);
  auto* panel =
      dynamic_cast<engine::ui::RectTransform*>(caption->captionTxt->transform()->parent());
  if (!panel) return;
  float middle = kTopGap;
  const float height = static_cast<float>(engine::ui::Screen::height());
  if (hole && height > 0) {
    // The canvas is 1920 units high whatever the screen.
    const float holeFromTop = (height - hole->y) / height * 1920.0f;
    const float radius = kHoleDiameter / 2;
    // If the hole's upper edge comes within 20 units of the caption's lower edge, the caption
    // moves below the hole with the same gap of 20.
    if (holeFromTop - radius < kTopGap + kHeight / 2 + 20)
      middle = holeFromTop + radius + 20 + kHeight / 2;
  }
  panel->SetAnchoredPosition({0, -middle});
  // An empty text hides the panel, so Show can also serve to clear the caption.
  panel->gameObject()->SetActive(!text.empty());
}

void TutorialCaption::Hide() {
  TutorialCaption* caption = Get();
  if (caption && caption->captionTxt)
    caption->captionTxt->transform()->parent()->gameObject()->SetActive(false);
}

// False as well when the panel itself is on but an object above it is inactive.
bool TutorialCaption::shown() const {
  return captionTxt && captionTxt->transform()->parent()->gameObject()->activeInHierarchy();
}

std::string TutorialCaption::text() const {
  return captionTxt ? captionTxt->text() : std::string();
}
