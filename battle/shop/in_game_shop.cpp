/*
 * Runs the shop that opens between waves: it pauses the battle, offers three weighted random
 * cards, and hands control back when it closes. A wave start leads to Show, which folds the panel
 * out, reads the field into the shared picture and draws the cards; Hide or CloseShop leads to
 * FinishClosing, which lifts the pause and raises OnShopClosed. Two flags carry the state: open_
 * stays true through the closing animation, while closing_ marks that stretch. The offer and the
 * field picture are statics of CardPriority, so they are filled in InitData before any draw and
 * cleared in OnDestroy. Panel and camera tweens run on real time because the game is paused
 * meanwhile.
 */
#include "battle/shop/in_game_shop.h"

#include <algorithm>

#include "battle/level/level_controller.h"
#include "battle/shop/card_priority.h"
#include "battle/shop/shop_ui_builder.h"
#include "battle/supply/cart_controller.h"
#include "battle/troops/outpost.h"
#include "battle/ui/dynamic_camera.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/ui/ui_parts.h"
#include "battle/waves/wave_manager.h"
#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "core/ui/toast_message_manager.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "toolkit/tools/utility.h"

using engine::Ease;
using engine::Vector3;
namespace Tween = engine::Tween;
using Data = InGameShopCardTypeData;

namespace {
// Grass kept between the field and the open panel's top edge, in reference units.
constexpr float kPanelGap = 12;

// The values index _cardPriorities, so InitData must push the rules in this same order. Order also
// decides ties: ChooseRule takes the first kind of weight 1 or more, and BuildCard's fallback
// scans from kCart to kOutpost.
enum Rule { kUnit = 0, kCart = 1, kPusher = 2, kRemove = 3, kSwap = 4, kOutpost = 5 };

void ShowShortOfCoins() {
  if (ToastMessageManager* toast = ToastMessageManager::GetInstance())
    toast->ShowToastMessage(InGameShop::kNotEnoughCoin, 2);
}

// The coins are kept by the gameplay UI, not by the shop. Without that UI the balance reads 0, so
// a refresh with a positive cost is refused.
int Balance() {
  GameplayUiController* ui = GameplayUiController::Current();
  return ui ? ui->ShopCoin() : 0;
}
}  // namespace

InGameShop::InGameShop() = default;
InGameShop::~InGameShop() = default;

void InGameShop::Start() {
  InitData();
  if (GameplayUiController* ui = GameplayUiController::Current())
    coinSub_ = ui->OnShopCoinAdded.Add([this](int added) { OnAddShopCoin(added); }, lifeFlag());
  // Nothing is added here; the call only puts the current balance into the counter.
  OnAddShopCoin(0);
  waveSub_ = WaveManager::OnWaveStart.Add([this](int wave) { OnWaveStart(wave); }, lifeFlag());
  if (refreshTxt) refreshTxt->SetText("Refresh\n<sprite=0> " + Statics::FormatNumber(RefreshCost));
  // Show may already have run, since it calls InitData itself; a panel that is opening must not be
  // flattened again.
  if (panelBgT && !open_) {
    Vector3 s = panelBgT->localScale();
    panelBgT->SetLocalScale(Vector3(s.x, 0, s.z));
  }
}

void InGameShop::OnDestroy() {
  ReleaseInstance();
  WaveManager::OnWaveStart.Remove(waveSub_);
  if (GameplayUiController* ui = GameplayUiController::Current())
    ui->OnShopCoinAdded.Remove(coinSub_);
  // The offer and the field picture belong to this battle; a later one starts afresh.
  CardPriority::ShopCardData = {};
  CardPriority::CurrentGameState.reset();
  InGameShopCard::DraggingShopCard.reset();
}

// Builds the rules and the troop list once per shop. Start and Show both call it, so whichever
// comes first does the work and the other returns at once.
void InGameShop::InitData() {
  if (initialised_) return;
  initialised_ = true;
  CardPriority::InitStaticData();
  CardPriority::ShopCardData = {};
  const ShopTuning& t = tuning;
  _cardPriorities.clear();
  _cardPriorities.push_back(std::make_unique<CardPriorityAddUnit>(0.0f, t.regularPriority_AddUnit));
  _cardPriorities.push_back(std::make_unique<CardPriorityAddCart>(
      0.0f, t.regularPriority_AddCart, t.targetCartCount_AddCart,
      t.priorityOnReachingTarget_AddCart));
  _cardPriorities.push_back(std::make_unique<CardPriorityAddCartPusher>(
      t.firstItemCanBePickedInWaveInd_AddCartPusher, t.regularPriority_AddCartPusher));
  _cardPriorities.push_back(std::make_unique<CardPriorityRemoveUnit>(
      t.firstItemCanBePickedInWaveInd_RemoveUnit, t.regularPriority_RemoveUnit));
  _cardPriorities.push_back(std::make_unique<CardPrioritySwapUnit>(
      t.firstItemCanBePickedInWaveInd_SwapUnit, t.regularPriority_SwapUnit));
  _cardPriorities.push_back(
      std::make_unique<CardPriorityAddOutpost>(0.0f, t.regularPriority_AddOutpost));
  // Running totals, one per rule, that ChooseRule overwrites at each draw.
  _sumOfProbabilities = {};
  unlockedTroops.clear();
  if (GameManager* gm = GameManager::GetInstance()) {
    for (const TroopDataSO* troop : gm->GetEquippedHeroes()) {
      if (troop)
        unlockedTroops.push_back(troop);
      else
        engine::Log::Error("InGameShop: an equipped deck slot names no catalogue troop; skipped");
    }
  }
  if (unlockedTroops.empty())
    engine::Log::Error("InGameShop: no equipped troop; the shop offers no troop-unit card");
  // Set only after InitStaticData, which replaces the picture and would drop the count.
  CardPriority::CurrentGameState->EquippedTroopCount = static_cast<int>(unlockedTroops.size());
}

void InGameShop::OnWaveStart(int /*waveInd*/) {
  Show();
}

// Opens the shop, or turns a closing one round. A call on a shop that is fully open or still
// unfolding does nothing, so the offer is not redrawn under the player.
void InGameShop::Show() {
  if (open_ && !closing_) return;
  InitData();
  // open_ is still true here because FinishClosing has not run. Both ways it could still arrive,
  // the panel tween and the delayed call, are stopped, or it would unpause the game under the
  // reopened shop.
  if (closing_) {  // reopened while closing: that close is called off
    panelTween_.Kill();
    CancelInvoke("FinishClosing");
    closing_ = false;
  }
  open_ = true;
  GameManager::SetPauseStatus(true);
  if (panelBgT) {
    Tween::Kill(panelBgT.get());
    panelTween_ =
        Tween::ScaleY(panelBgT.get(), 1, kPanelTime).SetEase(Ease::OutBack).SetUpdate(true);
  }
  UpdatePanel();
  SetMainCamZoomState(true);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  OnShopAppeared.Invoke();
  // A negative autoCloseAfter means the shop waits for the player. The units are placed before the
  // close, so the outposts are manned when OnShopClosed is raised. Real time is needed because the
  // game is paused.
  if (autoCloseAfter >= 0)
    Invoke(
        "AutoClose", autoCloseAfter,
        [this] {
          PlaceUnitsForWatching();
          CloseShop();
        },
        engine::Clock::Real);
}

// Closes with the fold-up animation. The pause and open_ last until FinishClosing runs at its end;
// without a panel, a delayed call of the same length stands in for the tween.
void InGameShop::Hide() {
  // One close per opening: a second Fight, a late warning answer or a Hide during the close
  // would raise OnShopClosed again (carts sent twice, the spawner started twice).
  if (!open_ || closing_ || IsPurchaseUnderWay()) return;
  closing_ = true;
  CancelInvoke("AutoClose");
  if (panelBgT) {
    Tween::Kill(panelBgT.get());
    panelTween_ = Tween::ScaleY(panelBgT.get(), 0, kPanelTime)
                      .SetEase(Ease::InBack)
                      .SetUpdate(true)
                      .OnComplete([this] { FinishClosing(); });
  } else {
    Invoke(
        "FinishClosing", kPanelTime, [this] { FinishClosing(); }, engine::Clock::Real);
  }
  SetMainCamZoomState(false);
}

// Closes within this call, with no animation and no check for a purchase under way. If Hide has
// already begun a close, this returns and lets that one finish.
void InGameShop::CloseShop() {
  if (!open_ || closing_) return;
  closing_ = true;
  CancelInvoke("AutoClose");
  if (panelBgT) {
    Tween::Kill(panelBgT.get());
    Vector3 s = panelBgT->localScale();
    panelBgT->SetLocalScale(Vector3(s.x, 0, s.z));
  }
  SetMainCamZoomState(false);
  // The zoom-out has just started two tweens, one on the camera's transform and one on the camera
  // for its size. Completing both puts the view back at once.
  if (GameplayUiController* ui = GameplayUiController::Current(); ui && ui->MainCam) {
    Tween::Complete(ui->MainCam->transform());
    Tween::Complete(ui->MainCam.get());
  }
  FinishClosing();
}

// The shared end of both closes. It acts only while a close is under way, so a late second call
// cannot raise OnShopClosed again. The flags and the pause are reset before the event, so a
// listener that calls Show finds a closed shop.
void InGameShop::FinishClosing() {
  if (!open_ || !closing_) return;
  open_ = false;
  closing_ = false;
  GameManager::SetPauseStatus(false);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
  OnShopClosed.Invoke();
}

// ---- the offer ----

std::vector<InGameShopCard*> InGameShop::Cards() const {
  // Inactive children are passed over, so a card that is switched off counts neither as an offer
  // nor as a purchase.
  std::vector<InGameShopCard*> out;
  if (!cardHolderT) return out;
  for (int i = 0; i < cardHolderT->childCount(); ++i) {
    engine::GameObject* child = cardHolderT->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    if (auto* card = child->GetComponent<InGameShopCard>()) out.push_back(card);
  }
  return out;
}

// The gate for Hide, Refresh and Fight: true while a card is dragged, a card reports a purchase,
// or the level has an action pending.
bool InGameShop::IsPurchaseUnderWay() const {
  // A card still held by a finger too: a redraw would change what it drops.
  if (InGameShopCard::DraggingShopCard) return true;
  for (InGameShopCard* card : Cards())
    if (card->IsPurchaseUnderWay()) return true;
  LevelController* level = LevelController::Get();
  return level && level->IsActionPending();
}

int InGameShop::CoinsPromised() const {
  int sum = 0;
  for (InGameShopCard* card : Cards()) sum += card->PromisedCost();
  return sum;
}

// Draws a new offer. The picture of outposts, carts and wave is refreshed first, because the rules
// weigh the cards against it.
void InGameShop::UpdatePanel() {
  if (GameState* state = CardPriority::CurrentGameState.get()) {
    state->UpdateOutpostCollection();
    state->UpdateCartCollection();
    state->UpdateWaveState();
  }
  // With no holder or template the three offers are still drawn, only without cards to show them.
  if (!cardHolderT || !cardTemplate.valid()) {
    for (int i = 0; i < 3; ++i) DrawCardData(i);
    return;
  }
  Tools::Utility::SetNumberOfActiveChild<InGameShopCard>(
      cardHolderT.get(), cardTemplate, 3, /*removeUnnecessaryChildren=*/true, nullptr,
      [this](int i, InGameShopCard* card) {
        // Centres the row on the holder: positions 0, 1 and 2 stand at -cardSpacing, 0 and
        // +cardSpacing.
        card->transform()->SetLocalPosition(Vector3(cardSpacing * static_cast<float>(i - 1), 0, 0));
        SetCardData(card, i);
      });
}

void InGameShop::SetCardData(InGameShopCard* card, int cardInd) {
  std::shared_ptr<Data> data = DrawCardData(cardInd);
  if (!card) return;
  // The middle card first, the side cards 0.1 s later.
  const float delay = 0.1f * static_cast<float>(std::max(cardInd, 2 - cardInd));
  card->SetView(true, data, delay);
}

int InGameShop::ChooseRule(int cardInd) {
  float sum = 0;
  for (size_t k = 0; k < _cardPriorities.size(); ++k) {
    const float w = _cardPriorities[k]->GetPriority(cardInd);
    if (w >= 1) return static_cast<int>(k);
    sum += w;
    _sumOfProbabilities[k] = sum;
  }
  const float value = drawFloat ? drawFloat(0, sum) : Tools::Utility::RandomExtended(0.0f, sum);
  return Tools::Utility::SearchIndexInRange(_sumOfProbabilities, value);
}

// Draws and records the offer at one position. It gives nullptr for a position outside 0 to 2, or
// before InitData has built the six rules.
std::shared_ptr<Data> InGameShop::DrawCardData(int cardInd) {
  if (cardInd < 0 || cardInd >= 3 || _cardPriorities.size() != 6) return nullptr;
  int rule = ChooseRule(cardInd);
  const GameState* state = CardPriority::CurrentGameState.get();
  // The tutorial's second wave always offers troop unit, cart pusher, troop unit.
  if (state && !state->TutorialFinished && state->CurrentWaveInd == 1)
    rule = cardInd == 1 ? kPusher : kUnit;
  std::shared_ptr<Data> data = BuildCard(rule, cardInd);
  // Stored before the next position is drawn, since the rules and the repeat check in BuildCard
  // look at the lower positions.
  CardPriority::ShopCardData[static_cast<size_t>(cardInd)] = data;
  return data;
}

// Turns a rule into card data with its price. Only the unit case makes a further random choice,
// that of the troop.
std::shared_ptr<Data> InGameShop::BuildCard(int rule, int cardInd) {
  if (rule == kUnit && unlockedTroops.empty()) {
    // No troop to offer: the first other kind that may be offered, else a cart.
    rule = kCart;
    for (int k = kCart; k <= kOutpost; ++k)
      if (_cardPriorities[static_cast<size_t>(k)]->GetPriority(cardInd) > 0) {
        rule = k;
        break;
      }
  }
  switch (rule) {
    case kUnit: {
      const int n = static_cast<int>(unlockedTroops.size());
      int i = drawInt ? drawInt(0, n) : Tools::Utility::RandomExtended(0, n);
      // Keeps an injected drawInt, or a draw that includes its upper end, inside the list.
      i = std::clamp(i, 0, n - 1);
      // Skip kinds already offered at lower positions; after n steps a repeat is allowed.
      for (int steps = 0; steps < n;) {
        bool taken = false;
        for (int p = 0; p < cardInd; ++p) {
          auto* u = dynamic_cast<const InGameShopCardTypeUnitData*>(
              CardPriority::ShopCardData[static_cast<size_t>(p)].get());
          if (u && u->unitType == unlockedTroops[static_cast<size_t>(i)]->TroopType()) {
            taken = true;
            break;
          }
        }
        if (!taken) break;
        // Wraps round the deck: with three troops, a start at 2 that is already offered moves on
        // to 0. With a single troop, the one step leads back to it and the repeat stands.
        i = (i + 1) % n;
        ++steps;
      }
      const TroopDataSO* troop = unlockedTroops[static_cast<size_t>(i)];
      GameManager* gm = GameManager::GetInstance();
      // The game manager's entry is preferred for the price, with the deck's own as fallback. A
      // damage radius above 0 at the current level makes it an area-damage unit.
      const TroopDataSO* entry = gm ? gm->GetTroopData(troop->TroopType()) : nullptr;
      if (!entry) entry = troop;
      const int cost = entry->GetDamageRadius(entry->GetCurrentLevel()) > 0
                           ? ShopItemPrice_Unit_AreaDamage
                           : ShopItemPrice_Unit_SingleShot;
      return std::make_shared<InGameShopCardTypeUnitData>(troop->TroopType(),
                                                          Data::UnitCardDataType::AddUnit, cost);
    }
    case kPusher:
      return std::make_shared<InGameShopCardTypeCartData>(Data::CartCardDataType::AddCartPusher,
                                                          ShopItemPrice_CartPusher);
    case kRemove:
      return std::make_shared<InGameShopCardTypeUtilityData>(Data::UtilityCardDataType::RemoveUnit,
                                                             ShopItemPrice_RemoveUnit);
    case kSwap:
      return std::make_shared<InGameShopCardTypeUtilityData>(Data::UtilityCardDataType::SwapUnits,
                                                             ShopItemPrice_SwapUnit);
    case kOutpost:
      return std::make_shared<InGameShopCardTypeUtilityData>(Data::UtilityCardDataType::AddOutpost,
                                                             ShopItemPrice_Outpost);
    case kCart:
    default:
      return std::make_shared<InGameShopCardTypeCartData>(Data::CartCardDataType::AddCart,
                                                          ShopItemPrice_Cart);
  }
}

// Matches by identity, not content: two cards with equal data are still told apart.
InGameShopCard* InGameShop::GetShopCard(const InGameShopCardTypeData* cardData) const {
  if (!cardData) return nullptr;
  for (InGameShopCard* card : Cards())
    if (card->CardData.get() == cardData) return card;
  return nullptr;
}

// ---- buttons ----

void InGameShop::RefreshButtonPressed() {
  // A card on its way or a confirmation still open holds the offer it was bought from.
  if (!open_ || closing_ || IsPurchaseUnderWay()) return;
  // Coins already promised to cards do not count as free. With 50 coins, 30 promised and a cost of
  // 25, only 20 remain and the refresh is refused.
  if (Balance() - CoinsPromised() < RefreshCost) {
    ShowShortOfCoins();
    return;
  }
  if (GameplayUiController* ui = GameplayUiController::Current()) ui->AddShopCoin(-RefreshCost);
  UpdatePanel();
}

// Starts the fight, or first warns of one missing thing, looked for in the order cart, bought
// outpost, manned outpost. Without a level no cart is found, so "Cart" is named; without the UI
// there is no popup and the shop just closes.
void InGameShop::FightButtonPressed() {
  if (!open_ || closing_ || IsPurchaseUnderWay()) return;
  LevelController* level = LevelController::Get();
  std::string missing;
  bool anyCart = false;
  if (level && level->cartController)
    for (const auto& cart : level->cartController->GetAllCarts()) anyCart = anyCart || cart;
  if (!anyCart) {
    missing = "Cart";
  } else {
    int bought = 0, manned = 0;
    if (level)
      for (Outpost* o : level->GetAllOutposts()) {
        if (!o || !o->IsPurchased()) continue;
        ++bought;
        if (o->IsAnyTroopAssigned()) ++manned;
      }
    if (bought == 0)
      missing = "Outpost";
    else if (manned == 0)
      missing = "Troop";
  }
  GameplayUiController* ui = GameplayUiController::Current();
  if (missing.empty() || !ui) {
    Hide();
    return;
  }
  // The popup's answer may come after the shop is gone, so it holds a Ref, not a bare this. Hide
  // then checks the state again.
  engine::Ref<InGameShop> self(this);
  ui->ShowMissingItemWarningPopup(missing, [self] {
    if (self) self->Hide();
  });
}

// ---- camera and counter ----

void InGameShop::SetMainCamZoomState(bool zoomedIn) {
  GameplayUiController* ui = GameplayUiController::Current();
  engine::Camera* cam = ui && ui->MainCam ? ui->MainCam.get() : nullptr;
  if (!cam) return;
  engine::Transform* camT = cam->transform();
  // The level frames its own field; the zoom is taken from that framing while at rest.
  if (zoomedIn && !Tween::IsTweening(camT)) {
    fittedPos_ = camT->position();
    fittedSize_ = cam->orthographicSize;
    haveFittedView_ = true;
  }
  // With no view recorded there is nothing to zoom from or return to.
  if (!haveFittedView_) return;
  Vector3 pos = fittedPos_;
  float size = fittedSize_;
  auto* dynamic = cam->GetComponent<DynamicCamera>();
  if (zoomedIn && dynamic && dynamic->shopArea) {
    // The whole field between the top rows and the open panel, on every screen shape.
    const float h = static_cast<float>(engine::ui::Screen::height());
    // Pixels per interface unit, as the panel's canvas is scaled on this screen.
    float unit = h / DynamicCamera::baseResolutionHeight;
    if (engine::ui::Canvas* c = panelBgT ? engine::ui::FindCanvas(panelBgT->gameObject()) : nullptr)
      unit = c->rootCanvas()->scaleFactor();
    const DynamicCamera::Framing f = DynamicCamera::FrameBetween(
        *dynamic->shopArea, {static_cast<float>(engine::ui::Screen::width()), h},
        DynamicCamera::kHudTopReserve * unit, (ShopUi::PanelTop() + kPanelGap) * unit, 0);
    // Only x and y follow the framing; the camera keeps its depth.
    pos = {f.position.x, f.position.y, fittedPos_.z};
    size = f.size;
  } else if (zoomedIn) {
    // The offset is a share of the resting size: 0.1 at size 5 shifts the view by 0.5 world units.
    pos.x += tuning.zoomInOffset.x * fittedSize_;
    pos.y += tuning.zoomInOffset.y * fittedSize_;
    size *= tuning.zoomInCamSizeFactor;
  }
  // Position and size are tweened on separate targets, so both must be stopped before new ones
  // start.
  Tween::Kill(camT);
  Tween::Kill(cam);
  Tween::Move(camT, pos, kPanelTime).SetUpdate(true);
  engine::Ref<engine::Camera> camRef(cam);
  Tween::Value<float>(cam->orthographicSize, size, kPanelTime,
                      [camRef](float v) {
                        if (camRef) camRef->orthographicSize = v;
                      })
      .SetTarget(cam)
      .SetUpdate(true);
}

// The balance already holds the added amount, so the count starts below it: 120 after a gain of 20
// runs from 100 to 120. A refresh passes a negative amount and counts down.
void InGameShop::OnAddShopCoin(int newlyAddedAmount) {
  UpdateShopCoinUi(true, Balance() - newlyAddedAmount, 0, 0);
}

// The extra amount changes only the number shown, not the balance.
void InGameShop::UpdateShopCoinUi(bool animate, int amountAnimationStartFrom,
                                  int useExtraAsAvailableCurrency, float animationDelay) {
  const int shown = Balance() + useExtraAsAvailableCurrency;
  if (!currentCoinAmountText) return;
  if (!animate) {
    currentCoinAmountText->SetText(Statics::FormatNumber(shown));
    return;
  }
  Tween::Kill(this);
  BattleUi::CountCoins(this, currentCoinAmountText.get(), coinIconT.get(), amountAnimationStartFrom,
                       shown, animationDelay);
}

// Puts a unit on the bought outposts that have none, without charging coins. The index runs on
// across calls: with two kinds and three free outposts it places kinds 0, 1, 0, and the next call
// begins with 1.
void InGameShop::PlaceUnitsForWatching() {
  LevelController* level = LevelController::Get();
  if (!level || autoUnitKinds.empty()) return;
  for (Outpost* o : level->GetAllOutposts()) {
    if (!o || !o->IsPurchased() || o->IsAnyTroopAssigned()) continue;
    o->AddNewTroopUnit(autoUnitKinds[nextKind_++ % autoUnitKinds.size()]);
  }
}
