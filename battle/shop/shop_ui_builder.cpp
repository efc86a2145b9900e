/*
 * Lays out the shop in code: each part is made by a BattleUi helper at a position inside its
 * parent, and is handed over by writing its reference into a field of the shop or of the card.
 * BuildShopPanel also stores the prefab from CardTemplate in the shop, so the panel and the cards
 * are sized by the same constants. PanelTop adds up the two constants that place the panel's upper
 * edge, so both change together.
 */
#include "battle/shop/shop_ui_builder.h"

#include "battle/shop/in_game_shop.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/ui/ui_parts.h"

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {
// Also sets the cards' spacing. Three cards side by side take 2 * 342 + 320 = 1004 units, which
// fits the 1040 of the card holder.
const Vector2 kCardSize{320, 470};
constexpr float kPanelHeight = 800;
// The buttons' row stands high enough that the fight tutorial's round hole about Fight stays
// wholly on screen.
constexpr float kPanelBottom = 24;
constexpr float kButtonRowY = 145;
// Above every other canvas while dragged, below the overlay of the confirmations.
constexpr int kDraggedIconOrder = 90;

// For decoration: with raycastTarget off the image lets a press through to whatever lies under it.
engine::ui::Image* Picture(RectTransform* rect, const std::string& sprite, Color color) {
  engine::ui::Image* image = BattleUi::Panel(rect, sprite, color);
  image->raycastTarget = false;
  return image;
}
}  // namespace

namespace ShopUi {

// The lambda captures nothing, so the prefab depends on no particular shop and can outlive the
// call that made it.
engine::Prefab CardTemplate() {
  return engine::Prefab("ShopCard", [](engine::GameObject& go) {
    // The root is placed by the shop along its holder; the card's rectangle stands on it.
    auto* card = go.AddComponent<InGameShopCard>();
    // This list and the next share one order (unit, cart, utility); a new kind needs an entry at
    // the same place in both.
    card->cardBgSprites = {"card_bg_unit", "card_bg_cart", "card_bg_utility"};
    card->cardFrameSprites = {"card_frame_unit", "card_frame_cart", "card_frame_utility"};

    RectTransform* content = BattleUi::Rect("Content", go.transform(), {0, 0}, kCardSize);
    card->contentHolderRt = content;
    // The background takes the press, so the whole card can be dragged by its icon's handler.
    card->bgImg = BattleUi::Panel(content, "card_bg_unit", Color::white());
    card->frameImg = Picture(BattleUi::Rect("Frame", content, {0, 0}, kCardSize), "card_frame_unit",
                             Color::white());

    // Measured from the centre of the 220 wide plate, the coin covers -91 to -33 and the text -32
    // to 88, so a wider text box would run into the coin.
    RectTransform* cost = BattleUi::Rect("Cost", content, {0, -180}, {220, 76});
    Picture(cost, "ui_panel", Color(0.1f, 0.12f, 0.16f, 0.85f));
    Picture(BattleUi::Rect("Coin", cost, {-62, 0}, {58, 58}), "icon_coin", Color::white());
    card->costText = BattleUi::Label(BattleUi::Rect("Text", cost, {28, 0}, {120, 70}), "0", 46,
                                     Color::white(), true);

    RectTransform* desc = BattleUi::Rect("Description", content, {0, -78}, {290, 100});
    card->descriptionText = BattleUi::Label(desc, "", 38, BattleUi::kInk, true);
    card->descriptionText->SetWrap(true);
    // Text too long for size 38 shrinks step by step, down to 22 at the smallest.
    card->descriptionText->SetBestFit(true, 22, 38);

    RectTransform* badge = BattleUi::Rect("LevelBadge", content, {120, 200}, {70, 70});
    Picture(badge, "circle", Color::FromBytes(255, 193, 7));
    card->levelText = BattleUi::Label(BattleUi::Rect("Text", badge, {0, 0}, {70, 70}), "1", 36,
                                      BattleUi::kInk, true);
    // Starts hidden, so the placeholder "1" does not show until the badge is activated.
    badge->gameObject()->SetActive(false);

    // A sorting order belongs to a canvas, so the icon gets one of its own to be ordered apart
    // from the rest of its card.
    RectTransform* icon = BattleUi::Rect("Icon", content, {0, 125}, {150, 150});
    card->iconCanvas = icon->gameObject()->AddComponent<engine::ui::Canvas>();
    card->iconCanvas->SetSortingOrder(kDraggedIconOrder);
    card->iconImg = Picture(icon, "icon_cart", Color::white());
    card->iconRt = icon;
  });
}

// 24 + 800 = 824, the same sum that BuildShopPanel gives to the panel's upper offset.
float PanelTop() {
  return kPanelBottom + kPanelHeight;
}

void BuildShopPanel(InGameShop& shop, engine::Transform* canvas) {
  RectTransform* panel = BattleUi::Rect("ShopPanel", canvas, {0, 0}, {0, 0}, {0.5f, 0});
  // The anchors span the canvas's bottom edge, so the offsets below are margins: 16 at each side,
  // and 24 to 824 in height. They replace the zero position and size passed above.
  panel->SetAnchors({0, 0}, {1, 0});
  // With the pivot on the bottom edge, a change of the y scale opens or closes the panel from
  // there and leaves that edge in place.
  panel->SetPivot({0.5f, 0});
  panel->SetOffsetMin({16, kPanelBottom});
  panel->SetOffsetMax({-16, kPanelBottom + kPanelHeight});
  Picture(panel, "ui_panel", Color::FromBytes(55, 71, 79, 240));
  // The panel takes taps that miss its cards and buttons, so they do not reach the field.
  panel->GetComponent<engine::ui::Image>()->raycastTarget = true;
  shop.panelBgT = panel;

  RectTransform* title = BattleUi::Rect("Title", panel, {40, -70}, {400, 90}, {0, 1});
  // The pivot on the left edge makes the 40 the distance from the panel's side to the start of the
  // text; the coin counter mirrors this on the right.
  title->SetPivot({0, 0.5f});
  BattleUi::Label(title, "Shop", 60, Color::white(), true)
      ->SetAlignment(engine::ui::TextAnchor::MiddleLeft);

  RectTransform* coins = BattleUi::Rect("Coins", panel, {-40, -70}, {300, 96}, {1, 1});
  coins->SetPivot({1, 0.5f});
  Picture(coins, "ui_panel", Color(0.1f, 0.12f, 0.16f, 0.85f));
  RectTransform* coinIcon = BattleUi::Rect("CoinIcon", coins, {50, 0}, {76, 76}, {0, 0.5f});
  Picture(coinIcon, "icon_coin", Color::white());
  shop.coinIconT = coinIcon;
  RectTransform* coinText = BattleUi::Rect("CoinText", coins, {-24, 0}, {180, 90}, {1, 0.5f});
  coinText->SetPivot({1, 0.5f});
  shop.currentCoinAmountText = BattleUi::Label(coinText, "0", 56, Color::white(), true);
  shop.currentCoinAmountText->SetAlignment(engine::ui::TextAnchor::MiddleRight);

  RectTransform* holder = BattleUi::Rect("Cards", panel, {0, 445}, {1040, 480}, {0.5f, 0});
  shop.cardHolderT = holder;
  // Distance from one card's centre to the next: 320 + 22 = 342, a gap of 22 between cards.
  shop.cardSpacing = kCardSize.x + 22;
  shop.cardTemplate = CardTemplate();

  // The click listeners hold this Ref and test it before the call. A captured plain reference
  // could not be tested and would dangle if the button outlived the shop.
  engine::Ref<InGameShop> self(&shop);
  BattleUi::LabelledButton refresh =
      BattleUi::Button("Refresh", panel, {-230, kButtonRowY}, {400, 130}, "Refresh",
                       Color::FromBytes(255, 202, 40), {0.5f, 0});
  refresh.label->SetFontSize(40);
  refresh.button->onClick.AddPersistentListener([self] {
    if (self) self->RefreshButtonPressed();
  });
  shop.refreshTxt = refresh.label;
  shop.refreshButton = refresh.button;
  // Mirrors Refresh: centres at -230 and 230 with a width of 400 leave 60 units between the two
  // buttons.
  BattleUi::LabelledButton fight =
      BattleUi::Button("Fight", panel, {230, kButtonRowY}, {400, 130}, "Fight!",
                       Color::FromBytes(239, 83, 80), {0.5f, 0});
  fight.label->SetColor(Color::white());
  fight.label->SetFontSize(58);
  fight.button->onClick.AddPersistentListener([self] {
    if (self) self->FightButtonPressed();
  });
  shop.fightButton = fight.button;
}

}  // namespace ShopUi
