/*
 * Builds the deck page in code: a scrolling card column above a fixed strip of three draw buttons,
 * plus the popup that reveals drawn troops. BuildDeckView adds the DeckView first, and the section
 * builders then create the objects and store references to them in its fields, so the view finds
 * its parts without searching. Cards are not made here; the view and the popup receive templates
 * whose functions assemble a card on a new object when one is needed. Button taps are wired here
 * too, and the popup is registered with the menu root, through which the view looks it up.
 */
#include "menu/deck/deck_view_builder.h"

#include <string>

#include "core/ui/ui_builders.h"
#include "engine/effects/shine.h"
#include "engine/effects/ui_particles.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "menu/deck/deck_card.h"
#include "menu/deck/deck_view.h"
#include "menu/deck/troop_draw_popup.h"
#include "menu/shell/main_menu_ui_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

namespace {

// Room left to the menu's top bar and tab bar, which lie over the page.
constexpr float kTopBarRoom = 250;
constexpr float kTabBarRoom = 300;
constexpr float kSideMargin = 24;
constexpr float kDrawSectionHeight = 360;
// Shared by the card itself, the slot outlines, the deck row and the grid cells; they line up only
// while they all use this one size.
constexpr Vector2 kCardSize{180, 236};
constexpr float kCardSpacing = 18;
constexpr int kDeckSlots = 5;
// Equal to the deck's slot count, so the grid below is as wide as the deck row above it.
constexpr int kColumns = 5;

const Color kPanel = Color::FromBytes(38, 50, 56, 200);
const Color kSlot = Color(1, 1, 1, 0.35f);
const Color kInk = Color::FromBytes(38, 50, 56);
const Color kCard = Color::FromBytes(255, 248, 225);
const Color kLock = Color(0.05f, 0.07f, 0.1f, 0.86f);
const Color kBarBack = Color::FromBytes(55, 71, 79);
const Color kBarFill = Color::FromBytes(102, 187, 106);
const Color kBadge = Color::FromBytes(229, 57, 53);
const Color kFree = Color::FromBytes(67, 160, 71);
const Color kSingle = Color::FromBytes(30, 136, 229);
const Color kTen = Color::FromBytes(142, 36, 170);
const Color kClaim = Color::FromBytes(255, 193, 7);
const Color kTitle = Color::FromBytes(255, 248, 225);

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
  return MakeStretchedRect(name, parent);
}

// A title row of the scroll column, left aligned.
void SectionTitle(engine::Transform* parent, const std::string& name, const std::string& text) {
  // The width of 100 is only a starting value: the column controls its children's widths. The
  // height comes from the layout element.
  RectTransform* row = MakeAnchoredRect(name, parent, {0, 0}, {100, 70});
  row->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(70);
  MakeLabel(Stretched("Label", row), text, 54, kTitle)->SetAlignment(TextAnchor::MiddleLeft);
}

// ---- the troop card ----

void BuildDeckCard(GameObject& root) {
  auto* rect = engine::ui::GetRectTransform(&root);
  // The deck row does not resize its children, so there a card keeps this size; in the grid the
  // cell size applies, which is the same.
  rect->SetSizeDelta(kCardSize);
  // Added before the parts, because each part below is stored in one of its fields.
  auto* card = root.AddComponent<DeckCardTroop>();

  // The clickable face is the first child.
  RectTransform* face = Stretched("Face", rect);
  Image* faceImage = MakePicture(face, "ui_card", kCard, true);
  MakeTapTarget(face, faceImage)
      ->onClick.AddPersistentListener(card, &DeckCardTroop::OnCardClicked);
  auto* shine = face->gameObject()->AddComponent<engine::Shine>();
  card->shineEffects.emplace_back(shine);

  RectTransform* picture = MakeAnchoredRect("Picture", face, {0, -78}, {128, 128}, {0.5f, 1});
  card->cardImg = MakePicture(picture, "troop_MILITARY", Color::white());
  card->cardImg->preserveAspect = true;

  RectTransform* level = MakeAnchoredRect("Level", face, {0, 72}, {170, 48}, {0.5f, 0});
  card->troopLevelTxt = MakeLabel(level, "Lvl 1", 38, kInk);
  // Both fields point at one label, so a write through either replaces the other's text. No name
  // label is built, and cardNameText stays unset.
  card->cardLevelText = card->troopLevelTxt;

  RectTransform* bar = MakeAnchoredRect("Fragments", face, {0, 30}, {150, 34}, {0.5f, 0});
  MakePicture(bar, "ui_bar", kBarBack, true);
  RectTransform* fill = Stretched("Fill", bar);
  card->fragmentsFill = MakePicture(fill, "ui_bar", kBarFill);
  // Progress is shown by how much of the image is drawn, not by resizing it; the fill rect keeps
  // the full size of the bar.
  card->fragmentsFill->type = Image::Type::Filled;
  card->fragmentsFill->fillMethod = Image::FillMethod::Horizontal;
  card->fragmentsText = MakeLabel(Stretched("Count", bar), "0/5", 26, Color::white());
  card->fragmentsBar = bar;

  // Made after the picture, level and bar so that the dark plate lies over them, and before the
  // badge, which stays on top.
  RectTransform* lock = Stretched("Lock", face);
  MakePicture(lock, "ui_card", kLock, true);
  MakePicture(MakeAnchoredRect("Icon", lock, {0, 10}, {96, 96}), "icon_lock", Color::white());
  // Hidden at first, as is the badge below, so a new card looks unlocked and unmarked until its
  // state is set.
  lock->gameObject()->SetActive(false);
  card->lockPanel = lock;

  RectTransform* badge = MakeAnchoredRect("Badge", face, {-8, -8}, {60, 60}, {1, 1});
  card->notificationImg = MakePicture(badge, "circle", kBadge);
  MakeLabel(Stretched("Mark", badge), "!", 44, Color::white());
  badge->gameObject()->SetActive(false);

  RectTransform* sparks = MakeAnchoredRect("EquipParticle", face, {0, 0}, {10, 10});
  auto* particles = sparks->gameObject()->AddComponent<engine::UiParticles>();
  particles->color = kClaim;
  particles->sizeMin = 14;
  particles->sizeMax = 28;
  particles->speedMin = 220;
  particles->speedMax = 420;
  particles->lifetimeMin = 0.4f;
  particles->lifetimeMax = 0.7f;
  // Particles are emitted for 0.2 seconds and live at most 0.7, so the burst is over about 0.9
  // seconds after it starts.
  particles->duration = 0.2f;
  card->equipParticle = particles;
}

// ---- the draw buttons ----

struct DrawButtonParts {
  engine::ui::Button* button = nullptr;
  engine::Shine* shine = nullptr;
  // The button's own rect, on which the caller hangs the price or the free label.
  RectTransform* rect = nullptr;
};

DrawButtonParts DrawButton(engine::Transform* row, const std::string& name, Color color,
                           const std::string& icon, const std::string& caption) {
  // The row's layout controls width and height, so this size is only a starting value.
  RectTransform* rect = MakeAnchoredRect(name, row, {0, 0}, {300, 240});
  DrawButtonParts parts;
  parts.rect = rect;
  parts.button = MakeTapTarget(rect, MakePicture(rect, "ui_button", color, true));
  parts.shine = rect->gameObject()->AddComponent<engine::Shine>();
  MakePicture(MakeAnchoredRect("Icon", rect, {0, -70}, {96, 96}, {0.5f, 1}), icon, Color::white());
  MakeLabel(MakeAnchoredRect("Caption", rect, {0, 0}, {280, 56}), caption, 44, Color::white());
  return parts;
}

// The price under a paid button's caption: a coin and the cost text, on a dark plate so that
// the red of a price out of reach reads on the purple and blue faces too.
engine::ui::Text* CostRow(RectTransform* button) {
  // Anchored to the bottom edge at the same offset as the free button's label and timer, so the
  // lower lines of all three buttons match.
  RectTransform* row = MakeAnchoredRect("Cost", button, {0, 50}, {260, 60}, {0.5f, 0});
  MakePicture(row, "ui_panel", Color(0.08f, 0.05f, 0.12f, 0.8f), true);
  MakePicture(MakeAnchoredRect("Coin", row, {-84, 0}, {50, 50}), "icon_coin", Color::white());
  RectTransform* text = MakeAnchoredRect("Amount", row, {34, 0}, {160, 60});
  // The text is a filler until SetDrawCost writes the real price and colour into it.
  return MakeLabel(text, "100", 46, Color::white());
}

void BuildDrawSection(RectTransform* page, DeckView* view) {
  RectTransform* section = MakeAnchoredRect("DrawSection", page, {0, kTabBarRoom}, {0, 0});
  section->SetAnchors({0, 0}, {1, 0});
  section->SetPivot({0.5f, 0});
  // With the anchors along the bottom edge, the offsets give the whole rect: 24 in from each side,
  // from 300 up to 660. They replace the position given when the section was made.
  section->SetOffsetMin({kSideMargin, kTabBarRoom});
  section->SetOffsetMax({-kSideMargin, kTabBarRoom + kDrawSectionHeight});
  MakePicture(section, "ui_panel", kPanel, true);
  RectTransform* title = MakeAnchoredRect("Title", section, {0, -50}, {600, 70}, {0.5f, 1});
  MakeLabel(title, "Draw Troops", 50, kTitle);

  RectTransform* row = Stretched("Buttons", section);
  row->SetOffsetMin({20, 20});
  // The 90 at the top leaves room for the title. Of the section's 360, the buttons get 360 - 20 -
  // 90 = 250.
  row->SetOffsetMax({-20, -90});
  // Buttons are laid out in the order they are created: free, single, ten. On a page 1080 wide the
  // row is 1032 - 40 = 992, and less two gaps of 20 each button gets about 317.
  auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(20);
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  layout->SetChildForceExpandWidth(true);
  layout->SetChildForceExpandHeight(true);

  DrawButtonParts free = DrawButton(row, "FreeDrawButton", kFree, "icon_gift", "Draw 1");
  RectTransform* freeLabel =
      MakeAnchoredRect("FreeLabel", free.rect, {0, 50}, {260, 60}, {0.5f, 0});
  MakeLabel(freeLabel, "FREE", 48, kClaim);
  // Lies exactly where the free label does; ShowFreeDrawState shows one of the two at a time.
  RectTransform* timer = MakeAnchoredRect("Timer", free.rect, {0, 50}, {260, 60}, {0.5f, 0});
  view->freeDrawTimerText = MakeLabel(timer, "06:00:00", 44, Color::white());
  // Until the view's first check the button reads FREE, though CanFreeDraw is still false then.
  timer->gameObject()->SetActive(false);
  view->freeTextHolder = freeLabel;
  view->freeDrawButton = free.button;
  view->freeDrawShiny = free.shine;
  engine::Ref<DeckView> self(view);
  // The handler holds a checked reference, not the bare pointer, and reads freeDrawCount at the
  // tap, so a value set after the build is used.
  free.button->onClick.AddListener([self] {
    if (!self) return;
    // The draw first: it ends the pulse, so the tap's punch starts from the rest size.
    self->OnFreeDrawClicked(self->freeDrawCount);
    if (self)
      self->ButtonClickVfx(self->freeDrawButton ? self->freeDrawButton->transform() : nullptr);
  });

  DrawButtonParts single = DrawButton(row, "SingleDrawButton", kSingle, "icon_box", "Draw 1");
  view->singleDrawCostText = CostRow(single.rect);
  view->singleDrawButton = single.button;
  view->singleDrawShiny = single.shine;
  engine::Ref<engine::Transform> singleT = single.rect;
  // No pulse scales the paid buttons, so here the punch can come before the draw. The click sound
  // is therefore played even when the draw is refused, followed by the error sound.
  single.button->onClick.AddListener([self, singleT] {
    if (!self) return;
    self->ButtonClickVfx(singleT.get());
    self->OnTroopDrawClicked(1);
  });

  DrawButtonParts ten = DrawButton(row, "TenDrawButton", kTen, "icon_star", "Draw 10");
  view->tenDrawCostText = CostRow(ten.rect);
  view->tenDrawButton = ten.button;
  view->tenDrawShiny = ten.shine;
  engine::Ref<engine::Transform> tenT = ten.rect;
  ten.button->onClick.AddListener([self, tenT] {
    if (!self) return;
    self->ButtonClickVfx(tenT.get());
    self->OnTroopDrawClicked(10);
  });
}

// ---- the card column: the deck with its five slots, then the other troops ----

void BuildCollection(RectTransform* page, DeckView* view) {
  RectTransform* scroll = Stretched("Collection", page);
  // The lower edge is 300 + 360 + 20 = 680, which keeps a gap of 20 above the draw section; the
  // upper edge stops below the top bar.
  scroll->SetOffsetMin({kSideMargin, kTabBarRoom + kDrawSectionHeight + 20});
  scroll->SetOffsetMax({-kSideMargin, -kTopBarRoom});
  // Cuts off cards scrolled past the column's edges, which would otherwise show over the draw
  // section.
  scroll->gameObject()->AddComponent<engine::ui::RectMask2D>();
  // Takes drags anywhere on the column, not only on the cards.
  MakePicture(scroll, "white", Color(0, 0, 0, 0))->raycastTarget = true;
  auto* scrollRect = scroll->gameObject()->AddComponent<engine::ui::ScrollRect>();
  scrollRect->horizontal = false;
  scrollRect->movementType = engine::ui::ScrollRect::MovementType::Clamped;

  RectTransform* content = MakeAnchoredRect("Content", scroll, {0, 0}, {0, 0}, {0.5f, 1});
  // Pinned to the top edge with its pivot there, so the content grows downwards as rows are added.
  // A size delta of zero across stretched anchors gives it the column's full width.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* column = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->SetSpacing(16);
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(true);
  column->SetChildForceExpandWidth(true);
  // Rows keep their preferred heights instead of sharing out spare room; the fitter below then
  // sizes the content to their sum, which gives the scroll range.
  column->SetChildForceExpandHeight(false);
  auto* fitter = content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
  fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  scrollRect->content = content;

  SectionTitle(content, "DeckTitle", "Your Deck");
  // 5 * 180 + 4 * 18 = 972.
  const float rowWidth = kDeckSlots * kCardSize.x + (kDeckSlots - 1) * kCardSpacing;
  RectTransform* deckPanel = MakeAnchoredRect("DeckPanel", content, {0, 0}, {100, 100});
  // 236 + 40 = 276, which leaves 20 above and below the cards. The column reads this height, not
  // the 100 given to the rect.
  deckPanel->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(
      kCardSize.y + 40);
  MakePicture(deckPanel, "ui_panel", kPanel, true);
  RectTransform* slots = MakeAnchoredRect("Slots", deckPanel, {0, 0}, {rowWidth, kCardSize.y});
  for (int i = 0; i < kDeckSlots; ++i) {
    // Centres measured from the middle of the row: -486 + 90 = -396 for the first slot, then 198
    // further for each next one, so -198, 0, 198 and 396.
    const float x =
        -rowWidth / 2 + kCardSize.x / 2 + static_cast<float>(i) * (kCardSize.x + kCardSpacing);
    MakePicture(MakeAnchoredRect("Slot" + std::to_string(i), slots, {x, 0}, kCardSize),
                "ui_panel_outline", kSlot, true);
  }
  // A separate rect over the outlines, so they are not laid out as cards and sibling indices here
  // count cards alone. It has the same width, and with left alignment and equal spacing each card
  // lands on an outline.
  RectTransform* deployed =
      MakeAnchoredRect("DeployedCards", deckPanel, {0, 0}, {rowWidth, kCardSize.y});
  auto* deckRow = deployed->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  deckRow->SetSpacing(kCardSpacing);
  // Control and expansion are off so that the cards keep their own size; stretched cards would no
  // longer match the outlines.
  deckRow->SetChildControlWidth(false);
  deckRow->SetChildControlHeight(false);
  deckRow->SetChildForceExpandWidth(false);
  deckRow->SetChildForceExpandHeight(false);
  deckRow->SetChildAlignment(TextAnchor::MiddleLeft);
  view->deployedHeroesParent = deployed;

  SectionTitle(content, "TroopsTitle", "Troops");
  RectTransform* others = MakeAnchoredRect("OtherCards", content, {0, 0}, {100, 100});
  // The grid wraps after five cards and passes its height on to the column. Seven troops make two
  // rows, which need 2 * 236 + 18 = 490 before padding.
  auto* grid = others->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
  grid->SetCellSize(kCardSize);
  grid->SetSpacing({kCardSpacing, kCardSpacing});
  grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(kColumns);
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  grid->SetPadding({0, 0, 0, 20});
  view->unDeployedHeroesParent = others;
}

// ---- the reveal popup ----

void BuildDrawCard(GameObject& root) {
  auto* rect = engine::ui::GetRectTransform(&root);
  // The same size as the popup grid's cells.
  rect->SetSizeDelta({160, 200});
  auto* card = root.AddComponent<TroopDrawCard>();
  MakePicture(rect, "ui_card", kCard, true);
  RectTransform* icon = MakeAnchoredRect("Icon", rect, {0, 0}, {130, 130});
  card->iconImage = MakePicture(icon, "troop_MILITARY", Color::white());
  card->iconImage->preserveAspect = true;
}

// The layer is the parent of the whole popup, so it is not tied to the page's own rect.
TroopDrawPopup* BuildTroopDrawPopup(engine::Transform* layer) {
  PopupFrame frame = BuildPopupFrame(layer, "TroopDrawPopup", {960, 1000});
  frame.panelImage->SetColor(Color::FromBytes(38, 50, 56, 245));
  auto* popup = frame.root->AddComponent<TroopDrawPopup>();
  popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);
  MakeLabel(MakeAnchoredRect("Title", frame.bg, {0, -90}, {800, 110}, {0.5f, 1}), "New Troops!", 80,
            kTitle);

  RectTransform* content = MakeAnchoredRect("Cards", frame.bg, {0, 40}, {900, 440});
  auto* grid = content->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
  // Sized for the largest paid draw. Ten cards make two rows of five: 5 * 160 + 4 * 20 = 880 of
  // the 900 in width, and 2 * 200 + 30 = 430 of the 440 in height.
  grid->SetCellSize({160, 200});
  grid->SetSpacing({20, 30});
  grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(5);
  grid->SetChildAlignment(TextAnchor::MiddleCenter);
  popup->troopDrawContentRect = content;
  // Only the recipe is stored; no reveal card exists until the template is instantiated.
  popup->troopDrawCardTemplate = {"TroopDrawCard", [](GameObject& go) { BuildDrawCard(go); }};

  RectTransform* claim = MakeAnchoredRect("ClaimButton", frame.bg, {0, 120}, {420, 150}, {0.5f, 0});
  engine::ui::Button* claimButton =
      MakeTapTarget(claim, MakePicture(claim, "ui_button", kClaim, true));
  MakeLabel(Stretched("Label", claim), "Claim", 64, kInk);
  claimButton->onClick.AddPersistentListener(popup, &TroopDrawPopup::OnClaimPressed);
  // Built disabled and shrunk to nothing, so it can be neither seen nor pressed until both are
  // undone.
  claimButton->SetInteractable(false);
  claim->SetLocalScale({0, 0, 0});
  popup->claimButton = claimButton;
  return popup;
}

}  // namespace

// The function builds a complete card on an empty object and puts the DeckCardTroop on its root,
// which is where DeckView::MakeCard looks for it.
UiTemplate DeckCardTemplate() {
  return {"DeckCard", [](GameObject& go) { BuildDeckCard(go); }};
}

MiddleViews* BuildDeckView(const MenuPageContext& context) {
  GameObject* pageObject = context.page->gameObject();
  auto* group = pageObject->AddComponent<engine::ui::CanvasGroup>();
  auto* view = pageObject->AddComponent<DeckView>();
  view->parentCanvas = context.canvas;
  view->canvasGroup = group;
  view->SetReceiver(context.tab);
  view->menuRoot = context.root;
  view->cardTemplate = DeckCardTemplate();
  // Called once the canvas, group and receiver are set; the page starts out unselected.
  view->OnViewUnSelected();

  BuildCollection(context.page, view);
  BuildDrawSection(context.page, view);

  // Without a popup layer the popup goes directly on the canvas.
  engine::Transform* layer = context.popupLayer ? context.popupLayer : context.canvas->transform();
  TroopDrawPopup* popup = BuildTroopDrawPopup(layer);
  // DeckView reaches the popup only through the menu root, so without a root the page is still
  // built but its draws are refused.
  if (context.root) context.root->troopDrawPopup = popup;
  return view;
}
