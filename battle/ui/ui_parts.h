#pragma once
// Small builders of the battle's interface pieces: canvases on the battle camera scaled to the
// 1080x1920 reference, world canvases over scene objects, rectangles, panels, labels and
// buttons with a label.
#include <string>

#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace BattleUi {

inline const engine::Color kInk = engine::Color::FromBytes(38, 50, 56);
inline const engine::Color kPaper = engine::Color::FromBytes(255, 248, 225);

// A root canvas in front of `camera` (a plain overlay without one), 1920 units high.
engine::ui::Canvas* ScreenCanvas(const std::string& name, engine::Transform* parent,
                                 engine::Camera* camera, int sortingOrder);
// A canvas standing in the world over its parent: `size` canvas units, `unitsPerWorld` of them
// to a world unit.
engine::ui::Canvas* WorldCanvas(const std::string& name, engine::Transform* parent,
                                engine::Vector2 size, engine::Vector3 localPosition,
                                float unitsPerWorld, int sortingOrder);

engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                engine::Vector2 anchoredPosition, engine::Vector2 size,
                                engine::Vector2 anchor = {0.5f, 0.5f});
engine::ui::Image* Panel(engine::ui::RectTransform* rect, const std::string& sprite,
                         engine::Color color);
// A text filling `rect`, centred, not a tap target.
engine::ui::Text* Label(engine::ui::RectTransform* rect, const std::string& text, float fontSize,
                        engine::Color color, bool bold = false);
struct LabelledButton {
  engine::ui::Button* button = nullptr;
  engine::ui::Image* image = nullptr;
  engine::ui::Text* label = nullptr;
};
LabelledButton Button(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                      engine::Vector2 size, const std::string& text, engine::Color color,
                      engine::Vector2 anchor = {0.5f, 0.5f});
// A bar filling `rect` from the left with its slider's value (0 to 1); it takes no taps.
engine::ui::Slider* ProgressBar(engine::ui::RectTransform* rect, engine::Color back,
                                engine::Color fill);

// Counts the coin text up from `from` to `to` over 0.5 s of real time after `delay`, punching the
// coin icon and the text; the count's tween belongs to `owner`.
void CountCoins(engine::Component* owner, engine::ui::Text* text, engine::Transform* icon, int from,
                int to, float delay);

}  // namespace BattleUi
