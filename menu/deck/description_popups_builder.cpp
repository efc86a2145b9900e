// Builds the item and power-up description popups: a picture, the name and description under
// it and an Equip button at the foot; the power-up popup lays its locked panel over the button.
#include "core/ui/ui_builders.h"
#include "engine/scene/world.h"
#include "menu/deck/description_popups.h"

using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

const Color kPanel = Color::FromBytes(38, 50, 56, 248);
const Color kFrame = Color::FromBytes(255, 248, 225);
const Color kSoft = Color::FromBytes(207, 216, 220);
const Color kGold = Color::FromBytes(255, 213, 79);
const Color kEquip = Color::FromBytes(66, 165, 245);
const Color kLocked = Color::FromBytes(26, 35, 39, 235);
const Color kInk = Color::FromBytes(38, 50, 56);

// With y measured from the panel's centre, kTop is the top edge (1100 / 2 = 550) and -kTop the
// bottom one. Offsets written from kTop keep their distance to that edge when the panel height
// changes.
constexpr Vector2 kPanelSize{900, 1100};
constexpr float kTop = kPanelSize.y / 2;

// Carries the pieces from the shared frame builder to the popup's own builder, which stores them
// in fields whose names differ between the two popups.
struct DescriptionParts {
  PopupFrame frame;
  Image* image = nullptr;
  engine::ui::Text* name = nullptr;
  engine::ui::Text* description = nullptr;
  engine::ui::Button* equip = nullptr;
};

// Builds what both popups share and attaches no popup component. It opens no build of its own, so
// it has to run between the caller's BeginBuild and EndBuild. The name and description start
// empty.
DescriptionParts BuildDescriptionFrame(engine::Transform* canvas, const std::string& name) {
  DescriptionParts parts;
  parts.frame = BuildPopupFrame(canvas, name, kPanelSize);
  parts.frame.panelImage->SetColor(kPanel);
  RectTransform* panel = parts.frame.bg;

  // Centred at y = 550 - 230 = 320 and 320 high, the frame spans 160 to 480, which leaves 70 units
  // under the panel's top edge. The name below it spans 52 to 148.
  RectTransform* frameRect = MakeAnchoredRect("ImageFrame", panel, {0, kTop - 230}, {320, 320});
  MakePicture(frameRect, "ui_card", kFrame, true);
  parts.image = MakePicture(MakeAnchoredRect("Image", frameRect, {0, 0}, {240, 240}), "white",
                            Color::white());
  // Pictures that are not square keep their proportions inside the 240 x 240 area instead of being
  // stretched.
  parts.image->preserveAspect = true;
  parts.name = MakeLabel(MakeAnchoredRect("Name", panel, {0, kTop - 450}, {800, 96}), "", 72,
                         Color::white());
  parts.description =
      MakeLabel(MakeAnchoredRect("Description", panel, {0, kTop - 620}, {800, 220}), "", 40, kSoft);
  parts.description->SetWrap(true);

  RectTransform* button = MakeAnchoredRect("EquipButton", panel, {0, -kTop + 150}, {380, 140});
  Image* face = MakePicture(button, "ui_button", kEquip, true);
  parts.equip = MakeTapTarget(button, face);
  MakeLabel(MakeAnchoredRect("Label", button, {0, 0}, {380, 140}), "Equip", 62, kInk);
  return parts;
}

// Attaches a `Popup` to the frame's root with the frame's parts; the caller fills its own fields.
template <typename Popup>
Popup* AttachPopup(const DescriptionParts& parts) {
  // Works for a Popup that derives from PopupBase and declares equipButton; the two classes share
  // no base that holds that field.
  auto* popup = parts.frame.root->AddComponent<Popup>();
  popup->SetPopupParts(parts.frame.darkBg, parts.frame.bg, parts.frame.canvasGroup);
  popup->equipButton = parts.equip;
  return popup;
}

}  // namespace

ItemDescriptionPopup* BuildItemDescriptionPopup(engine::Transform* canvas) {
  engine::World& world = engine::World::Current();
  // Creation hooks are held back until EndBuild, so they run on a popup whose parts and fields are
  // already set.
  world.BeginBuild();
  DescriptionParts parts = BuildDescriptionFrame(canvas, "ItemDescriptionPopup");
  auto* popup = AttachPopup<ItemDescriptionPopup>(parts);
  popup->itemImage = parts.image;
  popup->itemNameText = parts.name;
  popup->itemDescriptionText = parts.description;
  world.EndBuild();
  return popup;
}

PowerupsDescriptionPopup* BuildPowerupsDescriptionPopup(engine::Transform* canvas) {
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  DescriptionParts parts = BuildDescriptionFrame(canvas, "PowerupsDescriptionPopup");
  auto* popup = AttachPopup<PowerupsDescriptionPopup>(parts);
  popup->powerupImage = parts.image;
  popup->powerupNameText = parts.name;
  popup->powerupDescriptionText = parts.description;

  // The locked panel, over the Equip button, starts hidden.
  RectTransform* locked =
      MakeAnchoredRect("LockedPanel", parts.frame.bg, {0, -kTop + 150}, {800, 170});
  // While shown, the panel has to catch taps itself, otherwise they could reach the Equip button
  // it covers. It is 170 high against the button's 140, on the same centre.
  MakePicture(locked, "ui_panel", kLocked, true)->raycastTarget = true;
  MakePicture(MakeAnchoredRect("LockIcon", locked, {70, 0}, {110, 110}, {0, 0.5f}), "icon_lock",
              Color::white());
  RectTransform* lockedText = MakeAnchoredRect("LockedText", locked, {60, 0}, {600, 110});
  popup->lockedText = MakeLabel(lockedText, "", 48, kGold);
  popup->lockedPanel = locked;
  // Switched off before EndBuild, so the panel is already hidden when the held-back hooks run.
  locked->gameObject()->SetActive(false);
  world.EndBuild();
  return popup;
}
