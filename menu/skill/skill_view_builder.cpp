#include "menu/skill/skill_view_builder.h"

#include <algorithm>

#include "core/ui/ui_builders.h"
#include "engine/effects/shine.h"
#include "engine/effects/ui_particles.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "menu/skill/skill_card.h"
#include "menu/skill/skill_tree_scroll_controller.h"
#include "menu/skill/skill_view.h"
#include "menu/skill/tiled_image.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

// Room left for the menu's top bar and tab bar, which lie over the page.
constexpr float kTopBarRoom = 240;
constexpr float kTabBarRoom = 270;
constexpr float kColumnWidth = 760;
constexpr float kCardWidth = 300;
constexpr float kPanelWidth = 980;
constexpr float kPanelHeight = 500;

const Color kPanel = Color::FromBytes(38, 50, 56, 235);
const Color kColumnBack = Color::FromBytes(20, 30, 36, 150);
const Color kPathColor = Color::FromBytes(55, 71, 79);
const Color kPathFill = Color::FromBytes(255, 193, 7);
const Color kUpgrade = Color::FromBytes(67, 160, 71);
const Color kBadge = Color::FromBytes(229, 57, 53);

Image* AddImage(RectTransform* rt, const std::string& sprite, Color color, bool sliced = false) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  if (sliced) image->type = Image::Type::Sliced;
  return image;
}

RectTransform* StretchedWithMargins(const std::string& name, engine::Transform* parent,
                                    float margin) {
  RectTransform* rt = MakeStretchedRect(name, parent);
  rt->SetOffsetMin({margin, margin});
  rt->SetOffsetMax({-margin, -margin});
  return rt;
}

// The badge of the next node: a red dot with sparks and a shine, shown only while it is next.
RectTransform* BuildBadge(SkillCard* card, engine::Transform* parent) {
  RectTransform* badge = MakeAnchoredRect("Badge", parent, {-18, -18}, {64, 64}, {1, 1});
  Image* dot = AddImage(badge, "circle", kBadge);
  dot->raycastTarget = false;
  MakeLabel(MakeStretchedRect("Mark", badge), "!", 46, Color::white());
  auto* sparks = badge->gameObject()->AddComponent<engine::UiParticles>();
  sparks->color = Color::FromBytes(255, 236, 179);
  sparks->sizeMin = 8;
  sparks->sizeMax = 16;
  sparks->speedMin = 40;
  sparks->speedMax = 90;
  sparks->rateOverTime = 6;
  sparks->looping = true;
  sparks->maxParticles = 12;
  auto* shine = badge->gameObject()->AddComponent<engine::Shine>();
  shine->width = 18;
  card->notifyRect = badge;
  card->notifyDot = dot;
  card->notifyAffordableColor = kBadge;
  // Waiting for tokens: the dot stays, in the page's quiet slate rather than alarm red.
  card->notifyWaitingColor = Color::FromBytes(120, 144, 156);
  dot->SetColor(card->notifyWaitingColor);
  card->notifyParticle = sparks;
  card->notifyShiny = shine;
  badge->gameObject()->SetActive(false);
  return badge;
}

engine::Prefab SkillCardTemplate(float cellHeight) {
  return engine::Prefab("SkillCard", [cellHeight](GameObject& go) {
    // The root stands at the card's bottom centre in the column; the card's rectangle rises
    // from it.
    auto* card = go.AddComponent<SkillCard>();
    RectTransform* rt = MakeAnchoredRect("Frame", go.transform(), {0, 0}, {kCardWidth, cellHeight});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    // Not yet reachable, next to buy, bought.
    card->cardBorderColors = {Color::FromBytes(96, 125, 139), Color::FromBytes(255, 179, 0),
                              Color::FromBytes(56, 142, 60)};
    card->cardBGColors = {Color::FromBytes(176, 190, 197), Color::FromBytes(255, 248, 225),
                          Color::FromBytes(200, 230, 201)};
    Image* border = AddImage(rt, "ui_panel", card->cardBorderColors[0], true);
    card->cardBorderBg = border;
    Image* bg = AddImage(StretchedWithMargins("Bg", rt->transform(), 10), "ui_card",
                         card->cardBGColors[0], true);
    bg->raycastTarget = false;
    card->cardBg = bg;
    RectTransform* iconRect =
        MakeAnchoredRect("Icon", rt->transform(), {0, 0}, {cellHeight * 0.68f, cellHeight * 0.68f});
    Image* icon = AddImage(iconRect, "", Color::white());
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    card->skillIconImg = icon;
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = border;
    card->skillButton = button;
    BuildBadge(card, rt->transform());
  });
}

// The column: a scroll view as tall as the top padding, half a cell and three cells with their
// spacing, so the view ends where the lowest animated scroll puts the content's top edge.
SkillTreeScrollController* BuildColumn(RectTransform* page, SkillView* view, SkillTreeDataSO data) {
  const SkillTreeGeometry g = data.geometry;
  const float viewHeight = g.cellHeight / 2 + g.topPadding + 3 * (g.cellHeight + g.spacing);
  RectTransform* back =
      MakeAnchoredRect("TreeBack", page->transform(), {0, -kTopBarRoom - viewHeight / 2},
                       {kColumnWidth + 40, viewHeight + 40}, {0.5f, 1});
  AddImage(back, "ui_panel", kColumnBack, true)->raycastTarget = false;

  RectTransform* viewport =
      MakeAnchoredRect("TreeView", page->transform(), {0, -kTopBarRoom - viewHeight / 2},
                       {kColumnWidth, viewHeight}, {0.5f, 1});
  AddImage(viewport, "white", Color(1, 1, 1, 0));  // catches drags between the cards
  viewport->gameObject()->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = viewport->gameObject()->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->movementType = engine::ui::ScrollRect::MovementType::Elastic;

  GameObject* contentObj = GameObject::CreateWith<RectTransform>("Content", viewport->transform());
  auto* content = engine::ui::GetRectTransform(contentObj);
  content->SetAnchors({0, 0}, {1, 0});
  content->SetPivot({0.5f, 0});
  content->SetSizeDelta({0, 0});
  scroll->content = content;
  scroll->viewport = viewport;

  // The path behind the cards, filled up to the next node.
  RectTransform* path = MakeStretchedRect("Path", content->transform());
  path->SetAnchors({0.5f, 0}, {0.5f, 1});
  path->SetSizeDelta({26, 0});
  AddImage(path, "white", kPathColor)->raycastTarget = false;
  Image* fill = AddImage(MakeStretchedRect("Fill", path->transform()), "white", kPathFill);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Vertical;
  fill->fillOrigin = 0;
  fill->raycastTarget = false;

  auto* column = contentObj->AddComponent<SkillTreeScrollController>();
  column->skillView = view;
  column->maxCount = data.Count();
  column->scrollRect = scroll;
  column->contentRect = content;
  column->topPadding = g.topPadding;
  column->bottomPadding = g.bottomPadding;
  column->spacing = g.spacing;
  column->cellHeight = g.cellHeight;
  column->skillCardTemplate = SkillCardTemplate(g.cellHeight);
  column->skillTreeType = SKILL_TREE_TYPE::AMMO_STATION;
  column->skillTreeData = std::move(data);
  column->progressBar = fill;

  // The purchase sparks fly above the column, unclipped.
  RectTransform* burst = MakeAnchoredRect("UpgradeParticle", page->transform(), {0, 0}, {40, 40});
  auto* particle = burst->gameObject()->AddComponent<engine::UiParticles>();
  particle->color = Color::FromBytes(255, 253, 231);
  particle->sizeMin = 22;
  particle->sizeMax = 44;
  particle->speedMin = 220;
  particle->speedMax = 520;
  particle->gravity = 600;
  particle->duration = 0.5f;
  column->upgradeParticle = particle;
  return column;
}

// The panel of the selected node: picture, title, current -> next, cost and Upgrade.
void BuildPanel(RectTransform* page, SkillView* view) {
  RectTransform* panel = MakeStretchedRect("UpgradePanel", page->transform());
  // As wide as a phone allows, and no wider on a tablet.
  const float width = std::min(kPanelWidth, page->rect().width - 100);
  panel->SetAnchors({0.5f, 0}, {0.5f, 0});
  panel->SetPivot({0.5f, 0});
  panel->SetSizeDelta({width, kPanelHeight});
  panel->SetAnchoredPosition({0, kTabBarRoom});
  AddImage(panel, "ui_panel", kPanel, true);

  RectTransform* iconBack =
      MakeAnchoredRect("IconBack", panel->transform(), {170, 40}, {230, 230}, {0, 0.5f});
  AddImage(iconBack, "circle", Color::FromBytes(84, 110, 122))->raycastTarget = false;
  RectTransform* iconRect = MakeStretchedRect("Icon", iconBack->transform());
  iconRect->SetOffsetMin({30, 30});
  iconRect->SetOffsetMax({-30, -30});
  Image* icon = AddImage(iconRect, "", Color::white());
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  view->skillIcon = icon;

  // The right-hand side: the title, then current -> next, then Upgrade.
  auto label = [&](const char* name, float x, float y, Vector2 size, float fontSize,
                   engine::ui::TextAnchor align) {
    RectTransform* rt = MakeAnchoredRect(name, panel->transform(), {x, y}, size, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetAnchoredPosition({x, y});
    engine::ui::Text* text = MakeLabel(rt, "", fontSize, Color::white());
    text->SetAlignment(align);
    return text;
  };
  using engine::ui::TextAnchor;
  engine::ui::Text* title = label("Title", 320, -75, {620, 80}, 52, TextAnchor::MiddleLeft);
  title->SetBestFit(true, 30, 52);  // "Production Rate Increase" is the long one
  view->skillDescriptionText = title;
  // current -> next, both hugging the arrow
  view->currentAttributeText = label("Current", 280, -185, {290, 100}, 72, TextAnchor::MiddleRight);
  label("Arrow", 590, -185, {80, 100}, 64, TextAnchor::MiddleCenter)->SetText("\u2192");
  view->nextAttributeText = label("Next", 690, -185, {270, 100}, 72, TextAnchor::MiddleLeft);

  // The cost, white while affordable and red when not.
  RectTransform* costRow =
      MakeAnchoredRect("Cost", panel->transform(), {170, 95}, {230, 80}, {0, 0});
  AddImage(MakeAnchoredRect("Token", costRow->transform(), {-60, 0}, {70, 70}), "icon_skill_token",
           Color::white())
      ->raycastTarget = false;
  auto* cost = MakeLabel(MakeAnchoredRect("Amount", costRow->transform(), {40, 0}, {130, 80}), "",
                         56, Color::white());
  view->skillUpgradeCostText = cost;
  view->costRow = costRow;

  RectTransform* upgrade =
      MakeAnchoredRect("UpgradeButton", panel->transform(), {635, 130}, {400, 150}, {0, 0});
  Image* upgradeImage = AddImage(upgrade, "ui_button", kUpgrade, true);
  auto* button = upgrade->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = upgradeImage;
  button->onClick.AddPersistentListener(view, &SkillView::UpgradeButtonPressed);
  MakeLabel(MakeStretchedRect("Label", upgrade->transform()), "Upgrade", 64, Color::white());
  view->upgradeButton = button;
  RectTransform* dot =
      MakeAnchoredRect("Notification", upgrade->transform(), {-8, -8}, {56, 56}, {1, 1});
  AddImage(dot, "circle", kBadge)->raycastTarget = false;
  MakeLabel(MakeStretchedRect("Mark", dot->transform()), "!", 40, Color::white());
  dot->gameObject()->SetActive(false);
  view->notificationIcon = dot;
}

}  // namespace

SkillView* BuildSkillView(const MenuPageContext& context) {
  return BuildSkillViewWith(context, LoadShippedSkillTree());
}

SkillView* BuildSkillViewWith(const MenuPageContext& context, SkillTreeDataSO tree) {
  RectTransform* page = context.page;
  GameObject* go = page->gameObject();
  auto* group = go->AddComponent<engine::ui::CanvasGroup>();
  auto* view = go->AddComponent<SkillView>();
  view->parentCanvas = context.canvas;
  view->canvasGroup = group;
  view->SetReceiver(context.tab);
  view->OnViewUnSelected();  // the battle page is the one shown first
  view->ammoProductivitySprite = "skill_production";
  view->ammoCapacitySprite = "skill_capacity";
  view->ammoHealthSprite = "skill_health";

  // The backdrop behind the column: soft light tiled once across a phone and twice across a
  // tablet. It covers only the band between the top bar and the panel, where it shows: a
  // full-page picture blended in software costs a frame several milliseconds.
  RectTransform* band = MakeStretchedRect("Decoration", page->transform());
  band->SetOffsetMin({0, kTabBarRoom + kPanelHeight});
  band->SetOffsetMax({0, -kTopBarRoom});
  auto* decoration = band->gameObject()->AddComponent<TiledImage>();
  decoration->SetSprite("glow");
  decoration->SetColor(Color(1, 1, 1, 0.18f));
  decoration->raycastTarget = false;
  view->decorationPanel = decoration;

  view->wallSkillTree = BuildColumn(page, view, std::move(tree));
  BuildPanel(page, view);
  return view;
}
