#pragma once
// Stand-in of the card shop until it is built: it opens at each wave start (time scale 0,
// status ShopAppeared, OnShopAppeared) and closes again (time scale 1, status Playing,
// OnShopClosed). With `autoCloseAfter` >= 0 it closes by itself after that many real seconds,
// placing one troop unit on each bought outpost that has none, so the supply chain can be
// watched before the shop's cards exist.
#include <memory>
#include <vector>

#include "battle/shop/in_game_shop_card.h"
#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "toolkit/tools/singleton_mono.h"

class InGameShop : public Tools::SingletonMono<InGameShop> {
 public:
  static inline engine::Event<> OnShopAppeared;
  static inline engine::Event<> OnShopClosed;

  float autoCloseAfter = -1;
  // Kinds placed by the automatic close, in turn.
  std::vector<UNIT_TYPE> autoUnitKinds;

  bool isOpen() const { return open_; }
  void OpenShop();
  void CloseShop();
  // The open card showing that data, or none.
  InGameShopCard* GetShopCard(const InGameShopCardTypeData* cardData) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnWaveStart(int waveInd);
  void PlaceUnitsForWatching();
  bool open_ = false;
  size_t nextKind_ = 0;
};
