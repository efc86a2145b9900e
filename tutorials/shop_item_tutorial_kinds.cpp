/*
 * Picks the card that a shop tutorial teaches and the screen point where it should be dropped, for
 * carts, outposts and troops. Cards come from the shop's priority table and targets from the
 * running level; both are searched again on each call, so an answer follows the level's current
 * state. The add-cart and outpost kinds also prepare the level after the base initialisation, so
 * that the lesson has a free place to point at. Without a level or a fitting target the point is
 * empty, and without a fitting card the card is null.
 */
#include <limits>

#include "battle/enemies/fence.h"
#include "battle/level/level_controller.h"
#include "battle/shop/card_priority.h"
#include "battle/shop/droppable.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "battle/supply/track.h"
#include "battle/troops/outpost.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "engine/ui/screen.h"
#include "tutorials/shop_item_tutorial.h"
#include "tutorials/tutorial_screen.h"

using Data = InGameShopCardTypeData;
using engine::Vector2;

namespace {

// The table's own order decides: the first match wins, even if later cards match too, and empty
// slots are skipped. The table keeps ownership of the card returned.
template <class Match>
const Data* FirstOffered(Match match) {
  for (const auto& data : InGameShop::CardPriority::ShopCardData)
    if (data && match(*data)) return data.get();
  return nullptr;
}

// An empty purchased outpost takes any kind. An occupied one takes just the kind it already holds,
// and no more once that troop is elite.
bool TakesTroop(const Outpost& o, UNIT_TYPE kind) {
  return o.IsPurchased() &&
         (!o.IsAnyTroopAssigned() || (o.UnitType() == kind && !o.IsHoldingEliteTroop()));
}

// Left squared because it is used for comparisons alone; whatever it is compared with must be
// squared as well.
float DistanceSquared(Vector2 a, Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// ---- carts ----

void ShopItemTutorialCart::InitTutorial() {
  ShopItemTutorial::InitTutorial();
  if (cartCardDataType == Data::CartCardDataType::AddCart) SetUpData();
}

// The two steps are guarded separately, so the coins are added even when there is no level or cart
// controller.
void ShopItemTutorialCart::SetUpData() {
  LevelController* level = LevelController::Get();
  if (level && level->cartController) level->cartController->RemoveAllCarts();
  if (GameplayUiController* ui = GameplayUiController::Current()) ui->AddShopCoin(kSetUpCoins);
}

// Cards of other types fail the cast and are passed over, so the comparison sees cart cards alone.
const Data* ShopItemTutorialCart::GetShopCardData() const {
  return FirstOffered([this](const Data& d) {
    auto* cart = dynamic_cast<const InGameShopCardTypeCartData*>(&d);
    return cart && cart->cartCardDataType == cartCardDataType;
  });
}

namespace {
// The first cart that takes another pusher.
Cart* PusherTarget() {
  LevelController* level = LevelController::Get();
  if (!level || !level->cartController) return nullptr;
  for (const auto& cart : level->cartController->GetAllCarts())
    if (cart && cart->MorePusherCanBeAdded() > 0) return cart.get();
  return nullptr;
}
}  // namespace

// A pusher must be dropped on a cart that can be moving, so its cart has to be without a target
// and not on its way back to the track. With no cart to wait for this is also true, and the drop
// point is then empty.
bool ShopItemTutorialCart::TargetSettled() const {
  if (cartCardDataType != Data::CartCardDataType::AddCartPusher) return true;
  Cart* cart = PusherTarget();
  return !cart || (!cart->hasTarget() && !cart->returningToTrack());
}

std::optional<Vector2> ShopItemTutorialCart::GetCardDroppableScreenPos() const {
  LevelController* level = LevelController::Get();
  if (!level) return std::nullopt;
  if (cartCardDataType == Data::CartCardDataType::AddCartPusher) {
    Cart* cart = PusherTarget();
    if (!cart || !cart->Droppable()) return std::nullopt;
    return TutorialScreen::ScreenOfWorld(cart->Droppable()->Position());
  }
  // The card snaps to tracks only: the fence is shown when a track is within the card's reach
  // of it, else the track nearest to it.
  const float h = static_cast<float>(engine::ui::Screen::height());
  // A squared pixel distance, to match DistanceSquared. With a height of 1000 and a share of 0.01
  // it would be 10000, a reach of 100 pixels.
  const float reach = h * h * InGameShopCard::kTrackReachShare;
  std::optional<Vector2> fence;
  if (level->Fence())
    fence = TutorialScreen::ScreenOfWorld(level->Fence()->transform()->position());
  std::optional<Vector2> nearest;
  float best = std::numeric_limits<float>::max();
  for (Track* track : level->GetAllTracks()) {
    if (!track || !track->Droppable()) continue;
    const Vector2 p = TutorialScreen::ScreenOfWorld(track->Droppable()->Position());
    // Without a fence each distance is 0. The first usable track then sets best to 0 and no later
    // one is strictly smaller, so the first track is the answer.
    const float d = fence ? DistanceSquared(p, *fence) : 0;
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  if (!nearest) return std::nullopt;
  if (fence && best < reach) return fence;
  return nearest;
}

// ---- outposts ----

void ShopItemTutorialOutpost::InitTutorial() {
  ShopItemTutorial::InitTutorial();
  SetUpData();
}

// Takes back purchased outposts because GetCardDroppableScreenPos accepts unpurchased ones alone;
// with all of them bought there would be nothing to point at.
void ShopItemTutorialOutpost::SetUpData() {
  if (LevelController* level = LevelController::Get())
    for (Outpost* o : level->GetAllOutposts())
      if (o && o->IsPurchased()) o->SetAsNotPurchased();
  if (GameplayUiController* ui = GameplayUiController::Current()) ui->AddShopCoin(kSetUpCoins);
}

const Data* ShopItemTutorialOutpost::GetShopCardData() const {
  return FirstOffered([](const Data& d) {
    auto* u = dynamic_cast<const InGameShopCardTypeUtilityData*>(&d);
    return u && u->utilityCardDataType == Data::UtilityCardDataType::AddOutpost;
  });
}

std::optional<Vector2> ShopItemTutorialOutpost::GetCardDroppableScreenPos() const {
  if (LevelController* level = LevelController::Get())
    for (Outpost* o : level->GetAllOutposts())
      if (o && !o->IsPurchased() && o->Droppable())
        return TutorialScreen::ScreenOfWorld(o->Droppable()->Position());
  return std::nullopt;
}

// ---- troops ----

Outpost* ShopItemTutorialTroop::GetOutpost(const Data* card) const {
  // The cast of a null card gives null, so callers may pass on the result of a failed card search.
  auto* unit = dynamic_cast<const InGameShopCardTypeUnitData*>(card);
  LevelController* level = LevelController::Get();
  if (!unit || !level) return nullptr;
  for (Outpost* o : level->GetAllOutposts())
    if (o && TakesTroop(*o, unit->unitType)) return o;
  return nullptr;
}

// A unit card counts only if some outpost can take it now. If the one purchased outpost holds an
// ordinary troop of one kind, cards of other kinds are skipped until one of that kind is found.
const Data* ShopItemTutorialTroop::GetShopCardData() const {
  return FirstOffered([this](const Data& d) {
    return d.CardType == IN_GAME_SHOP_CARD_TYPE::UNIT_CARD && GetOutpost(&d) != nullptr;
  });
}

// Repeats the card search and then the outpost search. Both go in a fixed order, so the point
// belongs to the card that GetShopCardData returns as long as the level has not changed in
// between.
std::optional<Vector2> ShopItemTutorialTroop::GetCardDroppableScreenPos() const {
  Outpost* o = GetOutpost(GetShopCardData());
  if (!o || !o->Droppable()) return std::nullopt;
  return TutorialScreen::ScreenOfWorld(o->Droppable()->Position());
}
