/*
 * Creates the battle's canvases and widgets in code and hands back plain pointers to the new
 * components. Rect makes the placed object, Panel and Label add a graphic to an existing
 * rectangle, and Button and ProgressBar are put together from these. CountCoins builds nothing: it
 * starts tweens on a text and an icon that already exist.
 */
#include "battle/ui/ui_parts.h"

#include <algorithm>

#include "battle/ui/ui_look_at_camera.h"
#include "core/statics/statics.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace BattleUi {

engine::ui::Canvas* ScreenCanvas(const std::string& name, engine::Transform* parent,
                                 engine::Camera* camera, int sortingOrder) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = camera ? engine::ui::RenderMode::ScreenSpaceCamera
                              : engine::ui::RenderMode::ScreenSpaceOverlay;
  canvas->worldCamera = camera;
  canvas->planeDistance = 5;
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  // The reference height on 9:16 and wider screens; on taller ones (9:19.5) the reference
  // width, so the top rows and the shop's three cards keep their room across.
  const float w = static_cast<float>(std::max(1, engine::ui::Screen::width()));
  // Both sides are at least 1, so a screen that reports a zero size cannot cause a division by
  // zero in the ratio.
  const float h = static_cast<float>(std::max(1, engine::ui::Screen::height()));
  const engine::Vector2 ref = scaler->referenceResolution;
  // Against a 1080x1920 reference (1.778), a 1080x2340 screen has a ratio of 2.167 and matches the
  // width. The 0.01 margin keeps a 9:16 screen with a rounded pixel size on the height side.
  scaler->matchWidthOrHeight = h / w > ref.y / ref.x + 0.01f ? 0.0f : 1.0f;
  // Applied after the match is chosen, since the scale depends on it.
  scaler->Apply();
  canvas->UpdateRootPlacement();
  return canvas;
}

engine::ui::Canvas* WorldCanvas(const std::string& name, engine::Transform* parent, Vector2 size,
                                engine::Vector3 localPosition, float unitsPerWorld,
                                int sortingOrder) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = engine::ui::GetRectTransform(go);
  rt->SetSizeDelta(size);
  rt->SetLocalPosition(localPosition);
  // With 100 units per world unit the scale is 0.01, so a canvas 200 units wide spans 2 world
  // units under an unscaled parent. Zero or a negative value leaves the scale at 1.
  const float s = unitsPerWorld > 0 ? 1 / unitsPerWorld : 1;
  rt->SetLocalScale({s, s, s});
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::WorldSpace;
  canvas->SetSortingOrder(sortingOrder);
  go->AddComponent<UILookAtCamera>();  // world labels face the battle camera
  return canvas;
}

RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchoredPosition,
                    Vector2 size, Vector2 anchor) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = engine::ui::GetRectTransform(go);
  // With both anchors on one point, the size delta is the real size and the anchored position is
  // an offset from that point.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchoredPosition);
  return rt;
}

engine::ui::Image* Panel(RectTransform* rect, const std::string& sprite, engine::Color color) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // Only a name that begins with "ui_" is sliced, which keeps its borders from stretching with the
  // rectangle; other sprites keep the image's default type.
  if (sprite.rfind("ui_", 0) == 0) image->type = engine::ui::Image::Type::Sliced;
  return image;
}

engine::ui::Text* Label(RectTransform* rect, const std::string& text, float fontSize,
                        engine::Color color, bool bold) {
  auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetBold(bold);
  label->SetWrap(false);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  // A label lying over a button would otherwise catch the taps meant for the button.
  label->raycastTarget = false;
  return label;
}

LabelledButton Button(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size,
                      const std::string& text, engine::Color color, Vector2 anchor) {
  LabelledButton b;
  RectTransform* rt = Rect(name, parent, at, size, anchor);
  b.image = Panel(rt, "ui_button", color);
  b.button = rt->gameObject()->AddComponent<engine::ui::Button>();
  b.button->targetGraphic = b.image;
  RectTransform* labelRect = Rect("Label", rt, {0, 0}, size);
  // The font follows the tighter side of the button: 300x100 gives min(45, 60) = 45, while 160x100
  // gives min(45, 32) = 32. A longer text is not shrunk further.
  b.label = Label(labelRect, text, std::min(size.y * 0.45f, size.x * 0.2f), kInk, true);
  return b;
}

engine::ui::Slider* ProgressBar(RectTransform* rect, engine::Color back, engine::Color fill) {
  Panel(rect, "ui_xp_bar", back)->raycastTarget = false;
  RectTransform* area = Rect("FillArea", rect, {0, 0}, {0, 0});
  // Stretched over the whole bar and then inset by 6 units on each side, so the fill stays inside
  // the back panel's edge at any bar size.
  area->SetAnchors({0, 0}, {1, 1});
  area->SetOffsetMin({6, 6});
  area->SetOffsetMax({-6, -6});
  RectTransform* bar = Rect("Fill", area, {0, 0}, {0, 0});
  // Full height but no width, pinned to the left edge; the slider widens it through fillRect as
  // its value grows.
  bar->SetAnchors({0, 0}, {0, 1});
  Panel(bar, "ui_xp_bar", fill)->raycastTarget = false;
  auto* slider = rect->gameObject()->AddComponent<engine::ui::Slider>();
  slider->fillRect = bar;
  slider->transition = engine::ui::Selectable::Transition::None;
  slider->SetInteractable(false);
  slider->SetValueWithoutNotify(0);
  return slider;
}

void CountCoins(engine::Component* owner, engine::ui::Text* text, engine::Transform* icon, int from,
                int to, float delay) {
  namespace Tween = engine::Tween;
  using engine::Ease;
  using engine::Vector3;
  if (!text) return;
  // The tween outlives this call and may still be waiting out its delay when the text is
  // destroyed, so it holds a Ref and checks it at each step.
  engine::Ref<engine::ui::Text> shown(text);
  Tween::Value<int>(from, to, 0.5f,
                    [shown](int v) {
                      if (shown) shown->SetText(Statics::FormatNumber(v));
                    })
      .SetTarget(owner)
      .SetDelay(delay)
      .SetUpdate(true);
  if (icon) {
    // Finishes a punch that is still running, so the icon is back at its rest scale before the
    // next one starts. Without this, quick repeated gains would punch from a swollen scale and
    // leave the icon at the wrong size.
    Tween::Complete(icon);
    Tween::PunchScale(icon, Vector3(0.2f, 0.2f, 0.2f), 0.5f, 10, 1)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetUpdate(true);
  }
  engine::Transform* textT = text->transform();
  // The text needs the same reset, as it is punched on each call too.
  Tween::Complete(textT);
  Tween::PunchScale(textT, Vector3(0.5f, 0.5f, 0.5f), 0.5f, 1, 1)
      .SetEase(Ease::InExpo)
      .SetDelay(delay)
      .SetUpdate(true);
}

}  // namespace BattleUi
