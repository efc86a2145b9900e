#pragma once
// Builders of the shared interface pieces: the frame every popup stands on, the toast and the
// screen pointer overlay. Each builds under a canvas (or any rectangle filling the screen).
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

class ScreenPointIndicator;
class ToastMessageManager;

// The parts of a popup: a full-screen root with its canvas group, the dimming and the centred
// panel. Hand them to PopupBase::SetPopupParts; the popup starts closed (group off).
struct PopupFrame {
  engine::GameObject* root = nullptr;
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  engine::ui::Image* darkBg = nullptr;  // null when built without dimming
  engine::ui::RectTransform* bg = nullptr;
  engine::ui::Image* panelImage = nullptr;
};
PopupFrame BuildPopupFrame(engine::Transform* canvas, const std::string& name,
                           engine::Vector2 panelSize, bool withDimming = true);

// A rectangle stretched over its whole parent.
engine::ui::RectTransform* MakeStretchedRect(const std::string& name, engine::Transform* parent);
// A rectangle of `size` at `at` from its anchor point (both anchors at `anchor`).
engine::ui::RectTransform* MakeAnchoredRect(const std::string& name, engine::Transform* parent,
                                            engine::Vector2 at, engine::Vector2 size,
                                            engine::Vector2 anchor = {0.5f, 0.5f});
// A bold, centred, unwrapped label on `rect` that lets taps through.
engine::ui::Text* MakeLabel(engine::ui::RectTransform* rect, const std::string& text, float size,
                            engine::Color color);

ToastMessageManager* BuildToastMessageManager(engine::Transform* canvas);
ScreenPointIndicator* BuildScreenPointIndicator(engine::Transform* canvas);

// The dimming picture with a round transparent hole at its centre, made once.
std::shared_ptr<const engine::Sprite> BlockerHoleSprite();
// Its size in canvas units and the hole's diameter within it.
inline constexpr float kHoleBlockerSize = 4096;
inline constexpr float kHoleDiameter = 320;
// How much of the scene the dimming pictures cover at full opacity (the "dimming" and
// "blocker_hole" sprites carry it in their alpha).
inline constexpr float kDimmingShare = 156.0f / 255.0f;

// A picture on `rect` that lets taps through (sliced for frames that stretch).
engine::ui::Image* MakePicture(engine::ui::RectTransform* rect, const std::string& sprite,
                               engine::Color color, bool sliced = false);
// Makes `graphic` take taps and puts a button on `rect` that it draws.
engine::ui::Button* MakeTapTarget(engine::ui::RectTransform* rect, engine::ui::Image* graphic);
