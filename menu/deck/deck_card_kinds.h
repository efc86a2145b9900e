#pragma once
// Deck cards that nothing in the game creates: a lift add-on card, whose own click does nothing,
// and a power-up card that adds nothing to the base card.
#include "menu/deck/deck_card.h"

class DeckCardLiftAddOn : public DeckCard {
 private:
  void OnLiftAddOnCardClicked() {}
};

class DeckCardPowerups : public DeckCard {};
