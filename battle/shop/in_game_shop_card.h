#pragma once
// Stand-in of a shop card until drag and drop is built: the card being dragged, showing and
// hiding, and paying for the card once it is applied.
#include <memory>

#include "battle/shop/in_game_shop_card_data.h"
#include "engine/event/event.h"
#include "engine/scene/world.h"

class InGameShopCard : public engine::Component {
 public:
  // The card whose paid drag is under way, or none.
  static inline engine::Ref<InGameShopCard> DraggingShopCard;

  std::shared_ptr<InGameShopCardTypeData> CardData;
  bool shown = true;
  int appliedCount = 0;

  engine::Event<> OnDragBeginEvent;
  engine::Event<> OnDragEndEvent;
  engine::Event<> OnCardAppliedEvent;

  void SetView(bool enableView, std::shared_ptr<InGameShopCardTypeData> cardData = nullptr,
               float delayToShow = 0);
  // Pays the card's cost and reports the purchase.
  void OnCardApplied();
};
