#pragma once
// The troop popup: a troop's picture, name, level and the stats that change at its next level;
// Upgrade spends fragments, Equip starts the deck's equip mode.
#include "core/troops/troop_data_so.h"
#include "core/ui/popup_base.h"
#include "engine/event/event.h"

class TroopDescriptionPopup : public PopupBase {
 public:
  // Raised by Equip with the troop shown; every deck card enters equip mode.
  static inline engine::Event<const TroopDataSO*> OnEquipButtonPressedEvent;
  // Raised after an upgrade with the troop's identifier.
  static inline engine::Event<int> OnTroopLevelUpEvent;

  // Fills the popup for a troop at its saved level.
  void SetTroopDescription(const TroopDataSO* troopDataSO);
  // Equip is hidden for a troop already in the deck.
  void SetEquippedState(bool isEquipped);
};

// Under a canvas filling the screen; starts closed.
TroopDescriptionPopup* BuildTroopDescriptionPopup(engine::Transform* canvas);
