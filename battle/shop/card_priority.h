#pragma once
// The shop's picture of the field and its six offer rules. The picture is read from the scene
// before every card of a draw, so the rules always weigh the field as it is; tests fill it by
// hand.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "battle/shop/in_game_shop.h"
#include "battle/shop/in_game_shop_card_data.h"

class InGameShop::GameState {
 public:
  struct OutpostState {
    bool purchased = false;
    bool hasUnit = false;
  };
  std::vector<OutpostState> Outposts;
  // Per cart, how many more pushers it can take.
  std::vector<int> Carts;
  int CurrentWaveInd = 0;
  int SpawnPositionCount = 0;
  bool TutorialFinished = true;
  int EquippedTroopCount = 0;

  void UpdateOutpostCollection();
  void UpdateCartCollection();
  // The wave index, the spawn rectangles and the tutorial flag.
  void UpdateWaveState();
  int GetOutpostCount(const std::function<bool(const OutpostState&)>& condition = nullptr) const;
  int GetCartCount(const std::function<bool(int)>& condition = nullptr) const;
};

class InGameShop::CardPriority {
 public:
  CardPriority(float firstWave, float regular)
      : FirstItemCanBePickedInWaveInd(firstWave), RegularPriority(regular) {}
  virtual ~CardPriority() = default;

  float FirstItemCanBePickedInWaveInd;
  float RegularPriority;

  // The current offer by position (0, 1, 2 in the card holder's order).
  static inline std::array<std::shared_ptr<InGameShopCardTypeData>, 3> ShopCardData;
  static inline std::shared_ptr<GameState> CurrentGameState;
  // A new picture of the field with its outposts and carts taken.
  static void InitStaticData();

  // The kind's weight for the card at `cardInd` of the draw under way.
  float GetPriority(int cardInd) const;

 protected:
  virtual float Weigh(int cardInd, const GameState& state) const = 0;
  // Whether a card at a lower position of this draw matches.
  static bool EarlierCard(int cardInd,
                          const std::function<bool(const InGameShopCardTypeData&)>& is);
};

class InGameShop::CardPriorityAddUnit : public CardPriority {
 public:
  using CardPriority::CardPriority;
  static bool Is(const InGameShopCardTypeData& d) {
    return d.CardType == IN_GAME_SHOP_CARD_TYPE::UNIT_CARD;
  }

 protected:
  float Weigh(int cardInd, const GameState& state) const override;
};

class InGameShop::CardPriorityAddCart : public CardPriority {
 public:
  CardPriorityAddCart(float firstWave, float regular, int target, float onTarget)
      : CardPriority(firstWave, regular),
        TargetCartCount(target),
        PriorityOnReachingTarget(onTarget) {}
  int TargetCartCount;
  float PriorityOnReachingTarget;
  static bool Is(const InGameShopCardTypeData& d);

 protected:
  float Weigh(int cardInd, const GameState& state) const override;
};

class InGameShop::CardPriorityAddCartPusher : public CardPriority {
 public:
  using CardPriority::CardPriority;
  static bool Is(const InGameShopCardTypeData& d);

 protected:
  float Weigh(int cardInd, const GameState& state) const override;
};

class InGameShop::CardPriorityRemoveUnit : public CardPriority {
 public:
  using CardPriority::CardPriority;
  static bool Is(const InGameShopCardTypeData& d);

 protected:
  float Weigh(int cardInd, const GameState& state) const override;
};

class InGameShop::CardPrioritySwapUnit : public CardPriority {
 public:
  using CardPriority::CardPriority;
  static bool Is(const InGameShopCardTypeData& d);

 protected:
  float Weigh(int cardInd, const GameState& state) const override;
};

class InGameShop::CardPriorityAddOutpost : public CardPriority {
 public:
  using CardPriority::CardPriority;
  static bool Is(const InGameShopCardTypeData& d);

 protected:
  float Weigh(int cardInd, const GameState& state) const override;
};
