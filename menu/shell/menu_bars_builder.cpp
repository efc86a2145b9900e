/*
 * Builds the top bar with its two counters and settings button, and the bottom bar with its
 * highlight and three tabs, and stores the widgets in their controllers. Icons do not take
 * raycasts, so a tap lands on the button graphic beneath them. A tab's button calls SelectView on
 * its own section, and the settings button calls the top bar's controller.
 */
#include "menu/shell/menu_bars_builder.h"

#include "core/ui/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "menu/shell/bottom_hud_controller.h"
#include "menu/shell/menu_tabs.h"
#include "menu/shell/top_hud_controller.h"

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Color kBar = Color::FromBytes(38, 50, 56, 235);
const Color kHighlight = Color::FromBytes(84, 110, 122);
const Color kPill = Color::FromBytes(0, 0, 0, 110);

constexpr float kTopBarHeight = 150;
constexpr float kTabBarHeight = 240;

engine::ui::Image* Picture(RectTransform* rect, const char* sprite, Color color, bool sliced) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  // Slicing keeps a sprite's borders undistorted when the rect is stretched; icons are drawn whole
  // instead.
  if (sliced) image->type = engine::ui::Image::Type::Sliced;
  image->SetColor(color);
  return image;
}

// A counter: a dark pill with the currency's icon at its left and the amount beside it.
engine::ui::Text* Counter(RectTransform* bar, const char* name, float x, const char* icon,
                          engine::Transform** iconOut) {
  // `x` is the pill's left edge: the coins at 30 end at 360, which leaves 30 units before the
  // skill tokens at 390.
  RectTransform* pill = MakeAnchoredRect(name, bar, {x, 0}, {330, 100}, {0, 0.5f});
  pill->SetPivot({0, 0.5f});
  Picture(pill, "ui_panel", kPill, true)->raycastTarget = false;
  RectTransform* iconRect = MakeAnchoredRect("Icon", pill, {55, 0}, {96, 96}, {0, 0.5f});
  Picture(iconRect, icon, Color::white(), false)->raycastTarget = false;
  // The icon's transform is handed out only on request: the coin counter asks for it, the skill
  // tokens pass null.
  if (iconOut) *iconOut = iconRect;
  engine::ui::Text* amount = MakeLabel(
      MakeAnchoredRect("Amount", pill, {205, 0}, {220, 90}, {0, 0.5f}), "0", 60, Color::white());
  return amount;
}

BottomHudSection* Tab(RectTransform* bar, const char* name, float x, float width, UI_VIEW type,
                      int unlockWorld, const char* icon, const char* title) {
  RectTransform* rect = MakeAnchoredRect(name, bar, {x, 0}, {width, kTabBarHeight});
  // An invisible graphic takes the taps over the whole tab.
  engine::ui::Image* hit = Picture(rect, "white", Color(1, 1, 1, 0), false);
  auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = hit;
  // The target graphic is invisible, so a button transition would show nothing; the section draws
  // the tab's looks itself.
  button->transition = engine::ui::Selectable::Transition::None;
  auto* section = rect->gameObject()->AddComponent<BottomHudSection>();
  section->sectionType = type;
  section->unlockWorldId = unlockWorld;
  button->onClick.AddPersistentListener(section, &BottomHudSection::SelectView);

  // The first child has a canvas of its own, so a tutorial can lift the tab above its dimming.
  RectTransform* content = MakeStretchedRect("Content", rect);
  content->gameObject()->AddComponent<engine::ui::Canvas>();
  RectTransform* iconRect = MakeAnchoredRect("Icon", content, {0, 0}, {130, 130});
  section->iconImg = Picture(iconRect, icon, Color::white(), false);
  section->iconImg->raycastTarget = false;
  section->iconRect = iconRect;
  // The name sits 78 units below the tab's centre. Its scale is set by the section, to 1 when
  // selected and 0 when not.
  RectTransform* nameRect = MakeAnchoredRect("Name", content, {0, -78}, {width, 60});
  MakeLabel(nameRect, title, 44, Color::white());
  section->nameRect = nameRect;
  // The lock and the dot are children of the icon, so they rise and grow with it when the tab is
  // selected.
  RectTransform* lockRect = MakeAnchoredRect("Lock", iconRect, {42, -38}, {70, 70});
  Picture(lockRect, "icon_lock", Color::white(), false)->raycastTarget = false;
  section->lockIconRect = lockRect;
  RectTransform* dot = MakeAnchoredRect("UpgradeDot", iconRect, {52, 52}, {42, 42});
  Picture(dot, "circle", Color::FromBytes(229, 57, 53), false)->raycastTarget = false;
  // The dot starts hidden and appears when the section is told of a notification.
  dot->gameObject()->SetActive(false);
  section->upgradeNotificationDot = dot;
  return section;
}

}  // namespace

TopHudController* BuildTopHud(engine::Transform* parent) {
  RectTransform* bar = MakeAnchoredRect("TopHud", parent, {0, 0}, {0, kTopBarHeight}, {0.5f, 1});
  // The anchors span the parent's top edge, so the zero width means full width, and the pivot at
  // the top makes the bar hang down from that edge.
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  auto* top = bar->gameObject()->AddComponent<TopHudController>();
  engine::Transform* coinIcon = nullptr;
  // Counter writes the icon's transform into coinIcon, so this call has to come before the pointer
  // is stored.
  top->coinTxt = Counter(bar, "Coins", 30, "icon_coin", &coinIcon);
  top->coinIconT = coinIcon;
  top->skillTokenAmountText = Counter(bar, "SkillTokens", 390, "icon_skill_token", nullptr);

  RectTransform* settings =
      MakeAnchoredRect("SettingsButton", bar, {-30, 0}, {120, 120}, {1, 0.5f});
  settings->SetPivot({1, 0.5f});
  auto* button = settings->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = Picture(settings, "ui_button", kBar, true);
  Picture(MakeAnchoredRect("Icon", settings, {0, 0}, {84, 84}), "icon_settings", Color::white(),
          false)
      ->raycastTarget = false;
  // The listener keeps the button's transform as a Ref, and the controller as a plain pointer.
  // That is why the controller's life flag is passed along with it.
  engine::Ref<engine::Transform> self(settings);
  button->onClick.AddPersistentListener([top, self] { top->SettingsButtonPressed(self.get()); },
                                        top->lifeFlag());
  return top;
}

BottomHudController* BuildBottomHud(engine::Transform* parent, float width) {
  // `width` should equal WidthForScreen(), from which the controller computes the highlight's size
  // and steps; with another value the highlight would not line up with the tabs.
  RectTransform* bar =
      MakeAnchoredRect("BottomHud", parent, {0, 0}, {width, kTabBarHeight}, {0.5f, 0});
  bar->SetPivot({0.5f, 0});
  Picture(bar, "white", kBar, false);
  auto* hud = bar->gameObject()->AddComponent<BottomHudController>();
  // Made before the tabs, so it is drawn behind their icons and names.
  RectTransform* highlight =
      MakeAnchoredRect("SectionHighlight", bar, {0, 0}, {width / 3, kTabBarHeight});
  Picture(highlight, "ui_tab", kHighlight, true)->raycastTarget = false;
  hud->sectionSelectImgRect = highlight;
  const float third = width / 3;
  // At a width of 1080 the tabs are centred at -360, 0 and 360, the same offsets SetView gives the
  // highlight.
  hud->deckSection = Tab(bar, "DeckSection", -third, third, UI_VIEW::DECK, kDeckTabUnlockWorld,
                         "icon_tab_deck", "DECK");
  hud->battleSection = Tab(bar, "BattleSection", 0, third, UI_VIEW::BATTLE, kBattleTabUnlockWorld,
                           "icon_tab_battle", "BATTLE");
  hud->skillSection = Tab(bar, "SkillSection", third, third, UI_VIEW::SKILL, kSkillTabUnlockWorld,
                          "icon_tab_skill", "SKILL");
  return hud;
}
