// Builds the troop popup: the troop's picture in its frame, name, level and description, the rows
// of the stats that change at the next level, the fragment bar and the Equip and Upgrade buttons.
#include "core/ui/ui_builders.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "menu/troop_popup/troop_description_popup.h"

using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

namespace {

const Color kPanel = Color::FromBytes(38, 50, 56, 248);
const Color kFrame = Color::FromBytes(255, 248, 225);
// White at 8 percent opacity, so a row reads as a slightly lighter band of the panel instead of
// having a colour of its own.
const Color kRow = Color(1, 1, 1, 0.08f);
const Color kGold = Color::FromBytes(255, 213, 79);
const Color kSoft = Color::FromBytes(207, 216, 220);
const Color kEquip = Color::FromBytes(66, 165, 245);
const Color kUpgrade = Color::FromBytes(102, 187, 106);
const Color kClose = Color::FromBytes(239, 83, 80);
const Color kTrack = Color::FromBytes(26, 35, 39);
const Color kInk = Color::FromBytes(38, 50, 56);

constexpr float kPanelWidth = 920, kPanelHeight = 1560;
// Serves as both the row's rect height and the height its layout asks for. Six rows of 64 with
// five gaps of 6 take 414 of the stats container's 420; 65 would fill it exactly and anything
// taller would overflow.
constexpr float kRowHeight = 64;

engine::ui::Text* Label(RectTransform* rect, const std::string& text, float size, Color color,
                        TextAnchor align = TextAnchor::MiddleCenter) {
  engine::ui::Text* label = MakeLabel(rect, text, size, color);
  label->SetAlignment(align);
  return label;
}

// Makes a 380 by 140 button at the given place in its parent. The background is both raycast
// target and target graphic, so it catches the tap and shows the button's state. Callers attach
// their own click listener to the returned button.
engine::ui::Button* TextButton(engine::Transform* parent, const std::string& name,
                               const std::string& text, Vector2 at, Color color) {
  RectTransform* rect = MakeAnchoredRect(name, parent, at, {380, 140});
  Image* image = MakePicture(rect, "ui_button", color, true);
  image->raycastTarget = true;
  auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  Label(MakeAnchoredRect("Label", rect, {0, 0}, {380, 140}), text, 62, kInk);
  return button;
}

// One stat row: icon, name, the value now and, after an arrow, the value at the next level.
engine::GameObject* MakeStatRow(engine::Transform* parent) {
  RectTransform* row = MakeAnchoredRect("StatRow", parent, {0, 0}, {800, kRowHeight});
  MakePicture(row, "ui_panel", kRow, true);
  // The container's layout group controls child heights, so it goes by this preferred height, not
  // by the size given to the rect above.
  row->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(kRowHeight);
  auto* item = row->gameObject()->AddComponent<StatDisplayItem>();
  item->statIcon = MakePicture(MakeAnchoredRect("Icon", row, {44, 0}, {50, 50}, {0, 0.5f}), "white",
                               Color::white());
  item->statIcon->preserveAspect = true;
  RectTransform* name = MakeAnchoredRect("Name", row, {84, 0}, {360, kRowHeight}, {0, 0.5f});
  // With the pivot on the left edge, x = 84 is where the name starts instead of its middle, 15
  // units after the icon, which spans 19 to 69.
  name->SetPivot({0, 0.5f});
  item->statNameText = Label(name, "", 38, Color::white(), TextAnchor::MiddleLeft);
  // The two values and the arrow are placed from the row's right edge and meet without gaps: in a
  // row 800 wide they span 425 to 575, 575 to 615 and 615 to 785. Widening one means moving the
  // others.
  RectTransform* now = MakeAnchoredRect("Current", row, {-300, 0}, {150, kRowHeight}, {1, 0.5f});
  item->currentValueText = Label(now, "", 40, kSoft);
  Label(MakeAnchoredRect("Arrow", row, {-205, 0}, {40, kRowHeight}, {1, 0.5f}), ">", 40, kSoft);
  RectTransform* next = MakeAnchoredRect("Next", row, {-100, 0}, {170, kRowHeight}, {1, 0.5f});
  item->nextValueText = Label(next, "", 40, Color::white());
  return row->gameObject();
}

std::shared_ptr<const engine::Sprite> Sprite(const std::string& name) {
  return engine::SpriteLibrary::Shared().Get(name);
}

}  // namespace

TroopDescriptionPopup* BuildTroopDescriptionPopup(engine::Transform* canvas) {
  engine::World& world = engine::World::Current();
  // The creation hooks wait for the whole popup, so its icon table is in place when it wakes.
  world.BeginBuild();
  PopupFrame frame = BuildPopupFrame(canvas, "TroopDescriptionPopup", {kPanelWidth, kPanelHeight});
  frame.panelImage->SetColor(kPanel);
  auto* popup = frame.root->AddComponent<TroopDescriptionPopup>();
  popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);
  RectTransform* panel = frame.bg;
  // Half the panel's height, 780. Most parts are placed from the panel's centre, so top - n lies n
  // units under the upper edge and -top + n lies n units above the lower one.
  const float top = kPanelHeight / 2;

  RectTransform* close = MakeAnchoredRect("CloseButton", panel, {-70, -70}, {110, 110}, {1, 1});
  Image* closeImage = MakePicture(close, "ui_button", kClose, true);
  closeImage->raycastTarget = true;
  popup->closeButton = close->gameObject()->AddComponent<engine::ui::Button>();
  popup->closeButton->targetGraphic = closeImage;
  MakePicture(MakeAnchoredRect("Icon", close, {0, 0}, {64, 64}), "icon_cross", Color::white());
  popup->closeButton->onClick.AddPersistentListener(popup,
                                                    &TroopDescriptionPopup::OnCloseButtonPressed);

  RectTransform* frameRect = MakeAnchoredRect("TroopFrame", panel, {0, top - 230}, {340, 340});
  popup->troopImgBG = MakePicture(frameRect, "ui_card", kFrame, true);
  popup->troopImg = MakePicture(MakeAnchoredRect("TroopImage", frameRect, {0, 0}, {250, 250}),
                                "white", Color::white());
  popup->troopImg->preserveAspect = true;
  RectTransform* sparks = MakeAnchoredRect("UpgradeParticles", frameRect, {0, 0}, {10, 10});
  // A short burst from the middle of the picture: particles are emitted for 0.2 s and live 0.8 s
  // at most, so the last is gone about a second after the start.
  auto* particles = sparks->gameObject()->AddComponent<engine::UiParticles>();
  particles->color = kGold;
  particles->speedMin = 300;
  particles->speedMax = 650;
  particles->duration = 0.2f;
  particles->lifetimeMin = 0.5f;
  particles->lifetimeMax = 0.8f;
  popup->upgradeParticles = particles;

  // The texts stack under the frame, which ends 380 above the centre: name 368 to 272, level 272
  // to 208, description 205 to 105. The stats start at 80, so a taller box here runs into the
  // next.
  popup->troopNameTxt =
      Label(MakeAnchoredRect("Name", panel, {0, top - 460}, {820, 96}), "", 78, Color::white());
  popup->levelText =
      Label(MakeAnchoredRect("Level", panel, {0, top - 540}, {600, 64}), "Level 1", 50, kGold);
  popup->troopDescriptionTxt =
      Label(MakeAnchoredRect("Description", panel, {0, top - 625}, {820, 100}), "", 36, kSoft);
  popup->troopDescriptionTxt->SetWrap(true);

  // The stat rows stack down from the top of their container.
  RectTransform* stats = MakeAnchoredRect("Stats", panel, {0, top - 700}, {800, 420});
  stats->SetPivot({0.5f, 1});
  auto* layout = stats->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->SetSpacing(6);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  // Turned off so that a few rows keep their 64 units and pack at the top; forced expansion would
  // spread them over the whole container.
  layout->SetChildForceExpandHeight(false);
  popup->statsContainer = stats;
  popup->statDisplayTemplate = MakeStatRow;
  popup->statIcons = {{"Damage", Sprite("stat_damage")},
                      {"Fire Rate", Sprite("stat_fire_rate")},
                      {"Damage Radius", Sprite("stat_damage_radius")},
                      {"Damage Duration", Sprite("stat_damage_duration")},
                      {"Attack Range", Sprite("stat_attack_range")},
                      {"Knockback", Sprite("stat_knockback")}};

  // Spans -70 to -370, across most of the stats container's 80 to -340, so showing both at once
  // would draw one over the other.
  RectTransform* locked = MakeAnchoredRect("Locked", panel, {0, -220}, {800, 300});
  MakePicture(MakeAnchoredRect("LockIcon", locked, {0, 60}, {150, 150}), "icon_lock",
              Color::white());
  popup->lockText = Label(MakeAnchoredRect("LockText", locked, {0, -70}, {800, 70}), "", 52, kGold);
  popup->lockedHolder = locked->gameObject();

  RectTransform* fragments = MakeAnchoredRect("Fragments", panel, {0, -top + 330}, {800, 100});
  popup->fragmentsHolder = fragments->gameObject();
  popup->upgradeCurrencyImg =
      MakePicture(MakeAnchoredRect("FragmentIcon", fragments, {50, 0}, {96, 96}, {0, 0.5f}),
                  "white", Color::white());
  popup->upgradeCurrencyImg->preserveAspect = true;
  RectTransform* track = MakeAnchoredRect("Bar", fragments, {-330, 0}, {640, 64}, {1, 0.5f});
  track->SetAnchoredPosition({-330, 0});
  MakePicture(track, "ui_bar", kTrack, true);
  RectTransform* fillArea = MakeStretchedRect("FillArea", track);
  fillArea->SetOffsetMin({6, 6});
  fillArea->SetOffsetMax({-6, -6});
  RectTransform* fill = MakeStretchedRect("Fill", fillArea);
  // Both anchors start at the left edge, giving an empty fill. The slider moves the right-hand one
  // with its value, so the fill's width is a share of the inset area and not a fixed size.
  fill->SetAnchors({0, 0}, {0, 1});
  // The fill starts with the same picture progressOnWaySprite names below; keep the two names
  // equal, or the bar opens with a look it is not switched back to.
  popup->sliderFillImage = MakePicture(fill, "bar_fill_progress", Color::white(), true);
  popup->progressOnWaySprite = "bar_fill_progress";
  popup->progressEndSprite = "bar_fill_full";
  auto* slider = track->gameObject()->AddComponent<engine::ui::Slider>();
  slider->fillRect = fill;
  // The slider only displays progress: it takes no input, and without a transition being
  // non-interactable does not change its look.
  slider->transition = engine::ui::Selectable::Transition::None;
  slider->SetInteractable(false);
  popup->fragmentsSlider = slider;
  popup->currencyTextFragments =
      Label(MakeAnchoredRect("Count", track, {0, 0}, {640, 64}), "", 44, Color::white());

  RectTransform* buttons = MakeAnchoredRect("Buttons", panel, {0, -top + 150}, {800, 150});
  popup->buttonsHolder = buttons->gameObject();
  popup->equipButton = TextButton(buttons, "EquipButton", "Equip", {-210, 0}, kEquip);
  popup->equipButton->onClick.AddPersistentListener(popup,
                                                    &TroopDescriptionPopup::OnEquipButtonPressed);
  popup->upgaradeButton = TextButton(buttons, "UpgradeButton", "Upgrade", {210, 0}, kUpgrade);
  popup->upgaradeButton->onClick.AddPersistentListener(
      popup, &TroopDescriptionPopup::OnUpgradeButtonPressed);
  // A child of the Upgrade button, so it hides along with it. Its centre is 14 units in from the
  // top right corner and its half width is 26, so it sticks out by 12.
  RectTransform* badge =
      MakeAnchoredRect("Badge", popup->upgaradeButton->transform(), {-14, -14}, {52, 52}, {1, 1});
  popup->upgradeNotificationImg = MakePicture(badge, "circle", kClose);
  MakePicture(MakeAnchoredRect("Mark", badge, {0, 0}, {34, 34}), "icon_star", Color::white());
  // At the top: a trophy where the stats were and a badge in Upgrade's place.
  RectTransform* maxed = MakeStretchedRect("MaxLevel", panel);
  MakePicture(MakeAnchoredRect("Trophy", maxed, {0, -150}, {300, 300}), "icon_trophy",
              Color::white());
  // Lands exactly on the Upgrade button, which is at x = 210 in a holder 150 above the lower edge,
  // and has the same size. Move or resize the two together.
  RectTransform* badgeRect = MakeAnchoredRect("MaxBadge", maxed, {210, -top + 150}, {380, 140});
  MakePicture(badgeRect, "ui_button", kGold, true);
  Label(MakeAnchoredRect("Label", badgeRect, {0, 0}, {380, 140}), "MAX", 66, kInk);
  popup->maxLevelHolder = maxed->gameObject();
  popup->maxLevelBadge = badgeRect;
  maxed->gameObject()->SetActive(false);
  // Ends the held-back build begun above. Set new references, icons and listeners before this
  // call, or the popup may wake without them.
  world.EndBuild();
  return popup;
}
