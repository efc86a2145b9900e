#pragma once
// Deck panels that nothing in the game creates or calls: a panel holds an unlocked-amount text
// and its cards, and runs its own set-up once the frame it started in has ended. Kept so that
// scenes built with them still have their types.
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"
#include "menu/deck/deck_card.h"
#include "menu/deck/deck_card_kinds.h"  // the cards of the lift add-on and power-up panels

class DeckPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> unlockedAmountText;
  std::vector<engine::Ref<DeckCard>> deckCards;

  // Waits for the end of the frame, then OnStart.
  void Start() override;

 protected:
  virtual void OnStart() {}

 private:
  engine::Routine StartAtEndOfFrame();
};

class DeckPanelTroops : public DeckPanel {
 public:
  void InitCards() {}
  void SetSelectedState() {}

 protected:
  void OnStart() override {}
};

class DeckPanelPowerups : public DeckPanel {
 public:
  void InitCards() {}
  void SetSelectedState() {}

 protected:
  void OnStart() override {}
};

class DeckPanelLiftAddOn : public DeckPanel {
 public:
  void InitCards() {}
  void SetSelectedState() {}

 protected:
  void OnStart() override {}
};
