/*
 * Assembles interface pieces in code: each builder creates an object under a parent, sizes its
 * rectangle, adds the graphics and returns pointers to what it made, while the objects themselves
 * belong to the scene tree. Children are created from back to front, so the order of the calls
 * decides what covers what. Pieces that appear on demand start hidden, a popup through its canvas
 * group and the others by switching objects off. The blocker's hole is drawn pixel by pixel once
 * and then shared through the sprite library.
 */
#include "core/ui/ui_builders.h"

#include <algorithm>
#include <cmath>

#include "core/ui/screen_point_indicator.h"
#include "core/ui/toast_message_manager.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/raycast_hole.h"
#include "engine/ui/ui_text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

// The dimming colour; its alpha is what the fades change. The dimming pictures are themselves a
// translucent shade (kDimmingShare of full cover), so even a dimming at full opacity keeps the
// scene behind a popup or a question readable while it sets the popup apart.
constexpr Color kDim{0.04f, 0.06f, 0.12f, 1};
constexpr const char* kDimmingSprite = "dimming";

// Leaves the anchors as a new rectangle has them; use `MakeAnchoredRect` to choose them.
RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 size,
                        Vector2 position = {}) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = engine::ui::GetRectTransform(go);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// Leaves the image's tap setting alone, so callers whose picture must not catch taps clear it
// themselves.
Image* AddImage(RectTransform* rt, const std::string& sprite, Color color) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  return image;
}

engine::ui::Button* AddBlockerButton(Image* blocker, ScreenPointIndicator* indicator) {
  auto* button = blocker->gameObject()->AddComponent<engine::ui::Button>();
  // The fades drive this graphic's alpha, so the button must not tint it as well.
  button->transition = engine::ui::Selectable::Transition::None;
  button->targetGraphic = blocker;
  button->SetInteractable(false);  // a tap-to-continue only when asked for
  button->onClick.AddPersistentListener(indicator, &ScreenPointIndicator::OnClickBlockScreen);
  return button;
}

}  // namespace

// With both anchors on one point the size delta is the full size. An anchor of {1, 1} makes `at`
// count from the parent's top-right corner, so negative values lead inwards.
RectTransform* MakeAnchoredRect(const std::string& name, engine::Transform* parent,
                                engine::Vector2 at, engine::Vector2 size, engine::Vector2 anchor) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = engine::ui::GetRectTransform(go);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

engine::ui::Text* MakeLabel(RectTransform* rect, const std::string& text, float size,
                            engine::Color color) {
  auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBold(true);
  // Long text stays on one line and can run past the rectangle, so the caller picks a size that
  // fits.
  label->SetWrap(false);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  return label;
}

// With the anchors on opposite corners the size delta is added to the parent's size, so zero means
// exactly as large, also after the parent is resized.
RectTransform* MakeStretchedRect(const std::string& name, engine::Transform* parent) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = engine::ui::GetRectTransform(go);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

PopupFrame BuildPopupFrame(engine::Transform* canvas, const std::string& name, Vector2 panelSize,
                           bool withDimming) {
  PopupFrame frame;
  RectTransform* root = MakeStretchedRect(name, canvas);
  frame.root = root->gameObject();
  frame.canvasGroup = frame.root->AddComponent<engine::ui::CanvasGroup>();
  // The root stays active and fills the screen, so alpha alone is not enough: without the two
  // flags below, an unseen popup would swallow taps.
  frame.canvasGroup->alpha = 0;
  frame.canvasGroup->interactable = false;
  frame.canvasGroup->blocksRaycasts = false;
  // Made before the panel so that it lies behind it.
  if (withDimming) frame.darkBg = AddImage(MakeStretchedRect("DarkBg", root), kDimmingSprite, kDim);
  frame.bg = MakeRect("Bg", root, panelSize);
  frame.panelImage = AddImage(frame.bg, "ui_panel", Color::white());
  frame.panelImage->type = Image::Type::Sliced;
  return frame;
}

ToastMessageManager* BuildToastMessageManager(engine::Transform* canvas) {
  RectTransform* root = MakeStretchedRect("ToastMessageManager", canvas);
  // The component sits on the root, which stays active; only the holder below is switched off
  // between notices.
  auto* toast = root->gameObject()->AddComponent<ToastMessageManager>();
  // Starts at y -450, where the notice's slide begins.
  RectTransform* holder = MakeRect("Holder", root, {860, 150}, {0, -450});
  Image* panel = AddImage(holder, "ui_panel", Color(0.1f, 0.1f, 0.14f, 0.92f));
  panel->type = Image::Type::Sliced;
  // Neither the panel nor its text catches taps, so a notice never blocks what lies under it.
  panel->raycastTarget = false;
  RectTransform* textRect = MakeStretchedRect("Text", holder);
  auto* text = textRect->gameObject()->AddComponent<engine::ui::Text>();
  text->SetFontSize(44);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetColor(Color::white());
  text->raycastTarget = false;
  toast->holderRect = holder;
  toast->toastMessageText = text;
  holder->gameObject()->SetActive(false);
  return toast;
}

ScreenPointIndicator* BuildScreenPointIndicator(engine::Transform* canvas) {
  RectTransform* root = MakeStretchedRect("ScreenPointIndicator", canvas);
  auto* indicator = root->gameObject()->AddComponent<ScreenPointIndicator>();

  Image* plain = AddImage(MakeStretchedRect("Blocker", root), kDimmingSprite, kDim);
  AddBlockerButton(plain, indicator);

  // Has a fixed size instead of stretching, so the hole can be placed off the screen's centre. It
  // reaches 2048 units from the hole to each side, which covers a canvas of up to 2048 by 2048
  // even with the hole in a corner.
  RectTransform* holeRect = MakeRect("BlockerWithHole", root, {kHoleBlockerSize, kHoleBlockerSize});
  Image* hole = holeRect->gameObject()->AddComponent<Image>();
  hole->SetSprite(BlockerHoleSprite());
  hole->SetColor(kDim);
  // The picture only looks open at the centre; this is what lets taps through. It uses the same
  // diameter as the picture, so the visible and the touchable hole agree.
  auto* passThrough = holeRect->gameObject()->AddComponent<engine::ui::RaycastHole>();
  passThrough->holeSize = {kHoleDiameter, kHoleDiameter};
  passThrough->circular = true;
  AddBlockerButton(hole, indicator);

  // Comes after both blockers, so lifted objects are drawn above the dimming and get taps first.
  // It has no graphic and catches none itself.
  RectTransform* holder = MakeStretchedRect("FloatingObjects", root);

  // An empty parent that carries the arrow's place, which leaves the arrow's own position free for
  // its movement.
  RectTransform* arrowParent = MakeRect("ArrowHolder", root, {0, 0});
  RectTransform* arrow = MakeRect("Arrow", arrowParent, {120, 120});
  AddImage(arrow, "icon_pointer", Color::white())->raycastTarget = false;

  RectTransform* descRect = MakeRect("Description", root, {900, 300}, {0, -600});
  auto* description = descRect->gameObject()->AddComponent<engine::ui::Text>();
  description->SetFontSize(48);
  description->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  description->raycastTarget = false;

  indicator->blockerImg = plain;
  indicator->blockerWithHoleImg = hole;
  indicator->floatingObjHolderRt = holder;
  indicator->pointIndicatorArrowRt = arrow;
  indicator->descriptionTxt = description;
  // The holder is not switched off with these, since objects lifted into it must show.
  plain->gameObject()->SetActive(false);
  hole->gameObject()->SetActive(false);
  arrow->gameObject()->SetActive(false);
  description->gameObject()->SetActive(false);
  return indicator;
}

std::shared_ptr<const engine::Sprite> BlockerHoleSprite() {
  static const char* kName = "blocker_hole";
  engine::SpriteLibrary& library = engine::SpriteLibrary::Shared();
  // The name is both the search key and the one used for adding below; if they differed, the
  // picture would be drawn again on each call.
  if (auto found = library.Find(kName)) return found;
  // White everywhere but a round hole at the centre with a soft edge of about two pixels; the
  // image's colour tints it.
  constexpr int kPixels = 1024;
  // The hole's radius in pixels: 320 / 2 * 1024 / 4096 = 40.
  const float radius = kHoleDiameter / 2 * kPixels / kHoleBlockerSize;
  engine::Image picture(kPixels, kPixels);
  const float centre = kPixels / 2.0f;
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      // Measured from the pixel's middle, hence the half, which keeps the hole symmetric about the
      // centre.
      float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
      // With a radius of 40 this gives 0 at distance 39, 0.5 at 40 and 1 at 41.
      float a = std::clamp((d - radius) / 2.0f + 0.5f, 0.0f, 1.0f);
      uint8_t* p = picture.pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      // Full cover is stored as 156, not 255, to match the plain dimming; the middle of the edge
      // gets 78.
      p[3] = static_cast<uint8_t>(std::lround(a * kDimmingShare * 255));
    }
  }
  // The last argument is pixels per unit, 1024 / 4096 = 0.25. The size constant is a float; with
  // two integers the division would give 0.
  return library.AddPicture(kName, std::move(picture), kPixels / kHoleBlockerSize);
}

engine::ui::Image* MakePicture(engine::ui::RectTransform* rect, const std::string& sprite,
                               engine::Color color, bool sliced) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  if (sliced) image->type = engine::ui::Image::Type::Sliced;
  image->raycastTarget = false;
  return image;
}

engine::ui::Button* MakeTapTarget(engine::ui::RectTransform* rect, engine::ui::Image* graphic) {
  // `MakePicture` turns taps off, so a picture made there must pass through here afterwards to
  // become a button. The graphic may sit on another object than `rect`, but must not be null.
  graphic->raycastTarget = true;
  auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = graphic;
  return button;
}
