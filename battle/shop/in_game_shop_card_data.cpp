/*
 * Looks the troop's name up at each call; without a manager or a catalogue entry the text is just
 * the prefix.
 */
#include "battle/shop/in_game_shop_card_data.h"

#include "core/game_manager.h"

std::string InGameShopCardTypeUnitData::GetDescription() const {
  GameManager* gm = GameManager::GetInstance();
  const TroopDataSO* troop = gm ? gm->GetTroopData(unitType) : nullptr;
  return "Add Troop: " + (troop ? troop->TroopName() : std::string());
}
