#include "app/autoplay_menu.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "menu/battle_view/battle_view.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/shell/middle_panel_controller.h"

namespace app {
namespace {

using engine::Vector2;

// The middle of an interface element on screen.
Vector2 ScreenOf(const engine::ui::RectTransform* rt) {
  const auto corners = rt->GetWorldCorners();
  auto* canvas = rt->gameObject()->GetComponentInParent<engine::ui::Canvas>();
  return engine::ui::RectTransformUtility::WorldToScreenPoint(
      canvas ? canvas->eventCamera() : nullptr, (corners[0] + corners[2]) * 0.5f);
}

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::ui::Screen::width()) &&
         p.y <= static_cast<float>(engine::ui::Screen::height());
}

// Tappable now: interactable, shown at full size and on screen.
std::optional<Vector2> TapPoint(const engine::ui::Button* b) {
  if (!b || !b->IsInteractable() || !b->gameObject()->activeInHierarchy()) return std::nullopt;
  auto* rt = dynamic_cast<const engine::ui::RectTransform*>(b->transform());
  if (!rt || rt->localScale().x < 0.99f) return std::nullopt;
  const Vector2 p = ScreenOf(rt);
  if (!OnScreen(p)) return std::nullopt;
  return p;
}

}  // namespace

std::optional<MenuTap> MenuAutoplay::Next() {
  auto* menu = engine::FindObjectOfType<MainMenuUiController>();
  MiddlePanelController* panel = menu ? menu->MiddlePanelController() : nullptr;
  auto* battle = panel ? dynamic_cast<BattleView*>(panel->battleView.get()) : nullptr;
  if (!battle || panel->CurrentView() != battle) return std::nullopt;
  if (auto play = TapPoint(battle->playButton.get())) return MenuTap{*play, 60};
  return std::nullopt;
}

}  // namespace app
