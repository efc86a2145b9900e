/*
 * Assembles the page in one pass and hands each part to the BattleView it creates. The view, its
 * canvas group and its receiver come first, then the strip with one child per world layout, then
 * the arrows, the label and Play. Positions are worked out from the page's size at that moment and
 * are not updated here later, so the page rectangle needs its final size before BuildBattleView
 * runs. World pictures get only a renderer and their layout here; WorldPictureOnShow does the
 * drawing later.
 */
#include "menu/battle_view/battle_view_builder.h"

#include <algorithm>

#include "core/ui/ui_builders.h"
#include "engine/effects/shine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "menu/battle_view/battle_view.h"
#include "menu/battle_view/world_picture.h"
#include "menu/battle_view/world_picture_on_show.h"

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Color kPlay = Color::FromBytes(255, 193, 7);
const Color kInk = Color::FromBytes(38, 50, 56);
const Color kArrow = Color::FromBytes(38, 50, 56, 220);

// The picture's size and centre height on the page; shorter pages get a shorter picture.
constexpr float kPictureWidth = 700;
constexpr float kPictureY = 80;

engine::ui::Button* MakeButton(RectTransform* rect, const char* sprite, Color color) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->type = engine::ui::Image::Type::Sliced;
  image->SetColor(color);
  auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  return button;
}

engine::ui::Button* MakeArrow(RectTransform* page, const char* name, float x, const char* icon) {
  RectTransform* rect = MakeAnchoredRect(name, page, {x, kPictureY}, {150, 150});
  engine::ui::Button* button = MakeButton(rect, "ui_button", kArrow);
  auto* picture = MakeAnchoredRect("Icon", rect, {0, 0}, {96, 96})
                      ->gameObject()
                      ->AddComponent<engine::ui::Image>();
  picture->SetSprite(icon);
  // The icon lies over the button's own image, so it must not take the touches meant for the
  // button.
  picture->raycastTarget = false;
  // The arrow's picture greys out at the end of the range.
  button->targetGraphic = picture;
  button->colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.35f);
  return button;
}

}  // namespace

BattleView* BuildBattleView(const MenuPageContext& context) {
  RectTransform* page = context.page;
  engine::GameObject* go = page->gameObject();
  auto* group = go->AddComponent<engine::ui::CanvasGroup>();
  auto* view = go->AddComponent<BattleView>();
  view->parentCanvas = context.canvas;
  view->canvasGroup = group;
  view->SetReceiver(context.tab);

  const Vector2 size = page->rect().size();
  // Keeps 960 units of the page for what stands above and below the picture: a 1920-high page
  // gives 960, an 1800-high one 840, and 1560 or less gives the minimum of 600.
  const float pictureHeight = std::clamp(size.y - 960, 600.0f, 960.0f);

  // The strip: its anchor point is where the selected world's picture stands.
  RectTransform* strip = MakeAnchoredRect("WorldStrip", page, {0, kPictureY}, {0, 0});
  view->SetImageContainer(strip);
  const std::vector<WorldPictureLayout> layouts = LoadWorldPictureLayouts();
  for (size_t i = 0; i < layouts.size(); ++i) {
    const int world = static_cast<int>(i);
    // Pictures stand one page width apart, so moving the strip by -world * size.x centres that
    // world: on a 1080-wide page world 2 stands at 2160. The list index is both the place and the
    // world number, so the order of the layouts matters.
    RectTransform* picture =
        MakeAnchoredRect("World_" + std::to_string(world), strip,
                         {static_cast<float>(world) * size.x, 0}, {kPictureWidth, pictureHeight});
    picture->gameObject()->AddComponent<engine::SpriteRenderer>();
    auto* onShow = picture->gameObject()->AddComponent<WorldPictureOnShow>();
    onShow->layout = layouts[i];
    onShow->worldIndex = world;
    onShow->size = {kPictureWidth, pictureHeight};
    onShow->strip = strip;
    onShow->pageWidth = size.x;
    view->worldImages.emplace_back(picture);
  }

  // On a 1080-wide page this is 350 + 10 + 75 = 435, which leaves 10 units between the picture and
  // the 150-wide arrow. Pages narrower than 1000 pull the arrows inwards, over the picture's edge.
  const float sideX = kPictureWidth / 2 + 10 + std::min(75.0f, (size.x - kPictureWidth) / 4);
  view->leftArrowButton = MakeArrow(page, "LeftArrow", -sideX, "icon_arrow_left");
  view->rightArrowButton = MakeArrow(page, "RightArrow", sideX, "icon_arrow_right");

  view->worldText = MakeLabel(
      MakeAnchoredRect("WorldLabel", page, {0, kPictureY + pictureHeight / 2 + 75}, {900, 120}),
      "World: 1", 88, Color::white());

  RectTransform* play =
      MakeAnchoredRect("PlayButton", page, {0, kPictureY - pictureHeight / 2 - 130}, {520, 180});
  view->playButton = MakeButton(play, "ui_button", kPlay);
  view->playButton->onClick.AddPersistentListener(view, &BattleView::OnPlayButtonPressed);
  MakeLabel(MakeAnchoredRect("Label", play, {0, 0}, {520, 180}), "Play", 96, kInk);
  view->playButtonShiny = play->gameObject()->AddComponent<engine::Shine>();
  return view;
}
