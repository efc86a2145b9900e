/*
 * Weighs each kind of shop card for one position of an offer. The Update methods copy the scene
 * into a GameState; GetPriority then applies the wave gate and hands over to the rule's Weigh,
 * which looks at that picture and at the cards already placed in ShopCardData. The picture must
 * therefore be fresh, and positions filled from 0 upward, before a weight is asked for.
 */
#include "battle/shop/card_priority.h"

#include <algorithm>

#include "battle/level/level_controller.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "battle/troops/outpost.h"
#include "battle/waves/enemy_spawner.h"
#include "battle/waves/wave_manager.h"
#include "core/game_manager.h"

using Data = InGameShopCardTypeData;

namespace {
// The pointer form of dynamic_cast gives null for another card class, so such a card simply does
// not match.
bool IsUtility(const Data& d, Data::UtilityCardDataType kind) {
  auto* u = dynamic_cast<const InGameShopCardTypeUtilityData*>(&d);
  return u && u->utilityCardDataType == kind;
}
bool IsCart(const Data& d, Data::CartCardDataType kind) {
  auto* c = dynamic_cast<const InGameShopCardTypeCartData*>(&d);
  return c && c->cartCardDataType == kind;
}
}  // namespace

// ---- the picture of the field ----

void InGameShop::GameState::UpdateOutpostCollection() {
  // Cleared before the level is looked up, so without a level the picture is empty rather than
  // stale.
  Outposts.clear();
  LevelController* level = LevelController::Get();
  if (!level) return;
  for (Outpost* o : level->GetAllOutposts())
    if (o) Outposts.push_back({o->IsPurchased(), o->IsAnyTroopAssigned()});
}

void InGameShop::GameState::UpdateCartCollection() {
  Carts.clear();
  LevelController* level = LevelController::Get();
  if (!level || !level->cartController) return;
  for (const auto& cart : level->cartController->GetAllCarts())
    if (cart) Carts.push_back(cart->MorePusherCanBeAdded());
}

// Unlike the collections, a value whose source is absent keeps what it had. EquippedTroopCount is
// not read here and has to be set separately.
void InGameShop::GameState::UpdateWaveState() {
  if (WaveManager* waves = WaveManager::Get()) CurrentWaveInd = waves->CurrentWaveInd();
  if (EnemySpawner* spawner = EnemySpawner::Get())
    SpawnPositionCount = spawner->GetCurrentWaveSpawnPositionCount();
  if (GameManager* gm = GameManager::GetInstance())
    TutorialFinished = gm->IsGameplayTutorialFinished();
}

int InGameShop::GameState::GetOutpostCount(
    const std::function<bool(const OutpostState&)>& condition) const {
  if (!condition) return static_cast<int>(Outposts.size());
  return static_cast<int>(std::count_if(Outposts.begin(), Outposts.end(), condition));
}

int InGameShop::GameState::GetCartCount(const std::function<bool(int)>& condition) const {
  if (!condition) return static_cast<int>(Carts.size());
  return static_cast<int>(std::count_if(Carts.begin(), Carts.end(), condition));
}

// ---- rules ----

void InGameShop::CardPriority::InitStaticData() {
  // The new picture also drops the old wave values and troop count. Until EquippedTroopCount is
  // set again it is 0, and CardPriorityAddUnit weighs 0.
  CurrentGameState = std::make_shared<GameState>();
  CurrentGameState->UpdateOutpostCollection();
  CurrentGameState->UpdateCartCollection();
}

// Looks only below cardInd, because later positions are not yet part of this draw. Position 0 thus
// never has an earlier card, and empty slots are skipped.
bool InGameShop::CardPriority::EarlierCard(int cardInd,
                                           const std::function<bool(const Data&)>& is) {
  for (int i = 0; i < cardInd && i < static_cast<int>(ShopCardData.size()); ++i)
    if (ShopCardData[i] && is(*ShopCardData[i])) return true;
  return false;
}

// The gate opens on the named wave itself: with a first wave of 2, index 1 gives 0 and index 2
// reaches Weigh. With no picture taken, a default one stands in.
float InGameShop::CardPriority::GetPriority(int cardInd) const {
  static const GameState kEmpty;
  const GameState& state = CurrentGameState ? *CurrentGameState : kEmpty;
  if (FirstItemCanBePickedInWaveInd > static_cast<float>(state.CurrentWaveInd)) return 0;
  return Weigh(cardInd, state);
}

float InGameShop::CardPriorityAddUnit::Weigh(int cardInd, const GameState& state) const {
  // No equipped troop: no troop-unit card can be made, so the rule never forces one.
  if (state.EquippedTroopCount <= 0) return 0;
  // A second unit card keeps its regular weight, where the other rules return 0 for a repeat. The
  // weight 1 is left for a field with no unit and no unit card offered yet.
  if (EarlierCard(cardInd, Is)) return RegularPriority;
  if (state.GetOutpostCount([](const GameState::OutpostState& o) { return o.hasUnit; }) > 0)
    return RegularPriority;
  return 1;
}

bool InGameShop::CardPriorityAddCart::Is(const Data& d) {
  return IsCart(d, Data::CartCardDataType::AddCart);
}

// With a target of 3, no cart weighs 1, one or two carts weigh RegularPriority, and three or more
// weigh PriorityOnReachingTarget.
float InGameShop::CardPriorityAddCart::Weigh(int cardInd, const GameState& state) const {
  if (EarlierCard(cardInd, Is)) return 0;
  const int carts = state.GetCartCount();
  if (carts == 0) return 1;
  return carts < TargetCartCount ? RegularPriority : PriorityOnReachingTarget;
}

bool InGameShop::CardPriorityAddCartPusher::Is(const Data& d) {
  return IsCart(d, Data::CartCardDataType::AddCartPusher);
}

// Having no carts and having only full ones both give 0, since a pusher would have no place.
float InGameShop::CardPriorityAddCartPusher::Weigh(int cardInd, const GameState& state) const {
  if (EarlierCard(cardInd, Is)) return 0;
  return state.GetCartCount([](int more) { return more > 0; }) > 0 ? RegularPriority : 0;
}

bool InGameShop::CardPriorityRemoveUnit::Is(const Data& d) {
  return IsUtility(d, Data::UtilityCardDataType::RemoveUnit);
}

float InGameShop::CardPriorityRemoveUnit::Weigh(int cardInd, const GameState&) const {
  return EarlierCard(cardInd, Is) ? 0 : RegularPriority;
}

bool InGameShop::CardPrioritySwapUnit::Is(const Data& d) {
  return IsUtility(d, Data::UtilityCardDataType::SwapUnits);
}

float InGameShop::CardPrioritySwapUnit::Weigh(int cardInd, const GameState&) const {
  return EarlierCard(cardInd, Is) ? 0 : RegularPriority;
}

bool InGameShop::CardPriorityAddOutpost::Is(const Data& d) {
  return IsUtility(d, Data::UtilityCardDataType::AddOutpost);
}

float InGameShop::CardPriorityAddOutpost::Weigh(int cardInd, const GameState& state) const {
  if (EarlierCard(cardInd, Is)) return 0;
  const int bought =
      state.GetOutpostCount([](const GameState::OutpostState& o) { return o.purchased; });
  // Tested before the spawn count, so nothing is weighed once every outpost is bought, or when
  // there are none. With six outposts and three spawn positions, two bought gives 1, three gives
  // RegularPriority and six gives 0.
  if (bought >= state.GetOutpostCount()) return 0;
  if (bought < state.SpawnPositionCount) return 1;
  return RegularPriority;
}
