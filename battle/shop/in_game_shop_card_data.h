/*
 * Models a card as a small class family: the base carries the kind and the price, and one subclass
 * per kind adds its own choice and the text for it. Each subclass constructor passes its fixed
 * kind to the base, so CardType tells which subclass stands behind a base pointer. A new kind
 * therefore needs both an enum value and a subclass that passes it.
 */
#pragma once
// The data of one shop card: its kind, its price and what it adds. Made by a draw of the shop
// and never changed afterwards.
#include <string>

#include "core/types/game_types.h"

// The numbers match the order of the background and frame sprite lists in the card template (unit,
// cart, utility), so a reordering has to touch both.
enum class IN_GAME_SHOP_CARD_TYPE : int { UNIT_CARD = 0, CART_CARD = 1, UTILITY_CARD = 2 };

class InGameShopCardTypeData {
 public:
  enum class UnitCardDataType : int { AddUnit = 0 };
  enum class CartCardDataType : int { AddCart = 0, AddCartPusher = 1 };
  enum class UtilityCardDataType : int { RemoveUnit = 0, SwapUnits = 1, AddOutpost = 2 };

  InGameShopCardTypeData(IN_GAME_SHOP_CARD_TYPE type, int cardCost)
      : CardType(type), cost(cardCost) {}
  virtual ~InGameShopCardTypeData() = default;
  virtual std::string GetDescription() const = 0;

  IN_GAME_SHOP_CARD_TYPE CardType;
  int cost;
};

class InGameShopCardTypeUnitData : public InGameShopCardTypeData {
 public:
  InGameShopCardTypeUnitData(UNIT_TYPE type, UnitCardDataType cardType, int cardCost)
      : InGameShopCardTypeData(IN_GAME_SHOP_CARD_TYPE::UNIT_CARD, cardCost),
        unitType(type),
        unitCardDataType(cardType) {}
  // "Add Troop: " and the troop kind's name from the catalogue.
  std::string GetDescription() const override;
  UNIT_TYPE unitType;
  UnitCardDataType unitCardDataType;
};

class InGameShopCardTypeCartData : public InGameShopCardTypeData {
 public:
  InGameShopCardTypeCartData(CartCardDataType type, int cardCost)
      : InGameShopCardTypeData(IN_GAME_SHOP_CARD_TYPE::CART_CARD, cardCost),
        cartCardDataType(type) {}
  std::string GetDescription() const override {
    return cartCardDataType == CartCardDataType::AddCart ? "Add Cart" : "Add Cart Pusher";
  }
  CartCardDataType cartCardDataType;
};

class InGameShopCardTypeUtilityData : public InGameShopCardTypeData {
 public:
  InGameShopCardTypeUtilityData(UtilityCardDataType type, int cardCost)
      : InGameShopCardTypeData(IN_GAME_SHOP_CARD_TYPE::UTILITY_CARD, cardCost),
        utilityCardDataType(type) {}
  std::string GetDescription() const override {
    switch (utilityCardDataType) {
      case UtilityCardDataType::RemoveUnit:
        return "Remove A Troop Unit";
      case UtilityCardDataType::SwapUnits:
        return "SWAP A Troop Unit Pair";
      case UtilityCardDataType::AddOutpost:
        return "Occupy Outpost";
    }
    // Reached only with a value outside the enum, since the three cases return. The switch has no
    // default, which lets a compiler warn about a new choice without a text.
    return {};
  }
  UtilityCardDataType utilityCardDataType;
};
