#include "menu/troop_popup/troop_description_popup.h"

// Placeholders until the troop popup is built.
void TroopDescriptionPopup::SetTroopDescription(const TroopDataSO*) {}
void TroopDescriptionPopup::SetEquippedState(bool) {}

TroopDescriptionPopup* BuildTroopDescriptionPopup(engine::Transform*) {
  return nullptr;
}
