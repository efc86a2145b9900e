#include "battle/shop/in_game_shop_card.h"

#include "battle/ui/gameplay_ui_controller.h"

void InGameShopCard::SetView(bool enableView, std::shared_ptr<InGameShopCardTypeData> cardData,
                             float /*delayToShow*/) {
  shown = enableView;
  if (enableView && cardData) CardData = std::move(cardData);
}

void InGameShopCard::OnCardApplied() {
  ++appliedCount;
  if (GameplayUiController* ui = GameplayUiController::Current())
    ui->AddShopCoin(-(CardData ? CardData->cost : 0));
  OnCardAppliedEvent.Invoke();
}
