#pragma once
// The card shop that opens at every wave start: it pauses the battle, zooms the camera in and
// offers three cards drawn by six weighted rules; the player drags a card onto the field to buy
// it, redraws the offer for 5 shop coins, and closes the shop with Fight (after a warning when
// the field still lacks a cart, a bought outpost or a troop). Closing runs the battle again.
//
// For runs that nobody plays (headless scenarios), `autoCloseAfter` >= 0 closes the shop by
// itself after that many real seconds, placing one troop unit on each bought outpost that has
// none. Only the app sets it, when a test option asks (see ClosesByItselfForNoInputRuns).
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "battle/shop/in_game_shop_card.h"
#include "battle/shop/shop_tuning.h"
#include "core/troops/troop_data_so.h"
#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "engine/scene/prefab.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/singleton_mono.h"

class InGameShop : public Tools::SingletonMono<InGameShop> {
 public:
  class GameState;
  class CardPriority;
  class CardPriorityAddUnit;
  class CardPriorityAddCart;
  class CardPriorityAddCartPusher;
  class CardPriorityRemoveUnit;
  class CardPrioritySwapUnit;
  class CardPriorityAddOutpost;

  static constexpr int ShopItemPrice_Unit_SingleShot = 15;
  static constexpr int ShopItemPrice_Unit_AreaDamage = 25;
  static constexpr int ShopItemPrice_Cart = 15;
  static constexpr int ShopItemPrice_CartPusher = 10;
  static constexpr int ShopItemPrice_RemoveUnit = 10;
  static constexpr int ShopItemPrice_SwapUnit = 10;
  static constexpr int ShopItemPrice_Outpost = 20;
  static constexpr float kPanelTime = 0.3f;
  static constexpr const char* kNotEnoughCoin = "Don't have enough coin";

  static inline engine::Event<> OnShopAppeared;
  static inline engine::Event<> OnShopClosed;

  // Whether shops built from now on close by themselves (set by the app for no-input runs).
  static void SetClosesByItselfForNoInputRuns(bool on) { closesByItself_ = on; }
  static bool ClosesByItselfForNoInputRuns() { return closesByItself_; }

  // Scene fields.
  engine::Prefab cardTemplate;
  engine::Ref<engine::ui::Text> currentCoinAmountText;
  engine::Ref<engine::ui::Text> refreshTxt;
  engine::Ref<engine::ui::Button> refreshButton;
  engine::Ref<engine::ui::Button> fightButton;
  engine::Ref<engine::Transform> panelBgT;
  engine::Ref<engine::Transform> cardHolderT;
  engine::Ref<engine::Transform> coinIconT;
  float cardSpacing = 342;  // between the centres of neighbouring cards, in canvas units
  ShopTuning tuning;
  float autoCloseAfter = -1;
  std::vector<UNIT_TYPE> autoUnitKinds;  // kinds placed by the automatic close, in turn

  // Where the draws come from; the engine's generator unless a test scripts them.
  std::function<float(float, float)> drawFloat;
  std::function<int(int, int)> drawInt;

  // The player's equipped troops, read when the shop starts.
  std::vector<const TroopDataSO*> unlockedTroops;

  bool isOpen() const { return open_; }
  bool isClosing() const { return closing_; }

  void OnWaveStart(int waveInd);
  void Show();
  void Hide();
  // Closes at once, without the panel's animation (the automatic close and tests).
  void CloseShop();
  void UpdatePanel();
  void SetCardData(InGameShopCard* card, int cardInd);
  // Draws the card at one position into the offer (the field picture as it stands).
  std::shared_ptr<InGameShopCardTypeData> DrawCardData(int cardInd);
  void RefreshButtonPressed();
  void FightButtonPressed();
  InGameShopCard* GetShopCard(const InGameShopCardTypeData* cardData) const;
  void SetMainCamZoomState(bool zoomedIn);
  void OnAddShopCoin(int newlyAddedAmount);
  void UpdateShopCoinUi(bool animate, int amountAnimationStartFrom, int useExtraAsAvailableCurrency,
                        float animationDelay);
  void InitData();
  // The shop's cards (active ones under the holder).
  std::vector<InGameShopCard*> Cards() const;
  // A card held by a finger, released onto a target and not yet applied, or a remove or swap
  // waiting for its confirmation: the offer and the shop must stay as they are until it is
  // settled.
  bool IsPurchaseUnderWay() const;
  // Shop coins promised to cards released and not yet paid.
  int CoinsPromised() const;

  void Start() override;
  void OnDestroy() override;
  InGameShop();
  ~InGameShop() override;

 private:
  static inline bool closesByItself_ = false;
  int ChooseRule(int cardInd);
  std::shared_ptr<InGameShopCardTypeData> BuildCard(int rule, int cardInd);
  void FinishClosing();
  void PlaceUnitsForWatching();
  static constexpr int RefreshCost = 5;
  std::vector<std::unique_ptr<CardPriority>> _cardPriorities;
  std::array<float, 6> _sumOfProbabilities{};
  bool open_ = false;
  bool closing_ = false;
  bool initialised_ = false;
  size_t nextKind_ = 0;
  engine::TweenHandle panelTween_;
  // The camera as the level framed it, taken when the shop first zooms.
  bool haveFittedView_ = false;
  engine::Vector3 fittedPos_;
  float fittedSize_ = 0;
  engine::SubscriptionId coinSub_ = 0, waveSub_ = 0;
};
