#pragma once
// The reveal of a draw: the drawn troops appear one by one, then the claim button closes the
// popup. The draw has already credited every fragment before the popup opens, so the reveal
// only shows them (a reveal cut short loses nothing).
#include <vector>

#include "core/troops/troop_data_so.h"
#include "core/ui/popup_base.h"
#include "engine/event/event.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "menu/deck/ui_template.h"

class TroopDrawCard : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> iconImage;
  void SetTroopData(const TroopDataSO* troopData);
  int TroopId() const { return troopId; }

 private:
  int troopId = -1;
};

class TroopDrawPopup : public PopupBase {
 public:
  // Raised as each drawn card appears; the deck cards re-check their badges.
  static inline engine::Event<> OnFragmentGenerated;

  UiTemplate troopDrawCardTemplate;  // a TroopDrawCard
  engine::Ref<engine::ui::RectTransform> troopDrawContentRect;
  engine::Ref<engine::ui::Button> claimButton;

  void SetDrawCount(int count) { drawCount = count; }
  int DrawCount() const { return drawCount; }
  // The troops the draw picked (and credited), in reveal order.
  void SetDrawnTroops(std::vector<int> troopIds) { drawnTroops = std::move(troopIds); }
  const std::vector<engine::Ref<TroopDrawCard>>& AllCards() const { return allCards; }
  bool IsRevealing() const { return static_cast<bool>(revealRoutine); }

  // Each opening starts from a clean popup: no cards, no pending close, the claim button hidden.
  void OnUIEnabled() override;
  void OnPopupEnabled() override;
  void OnClaimPressed();

 private:
  engine::Routine PopulateTroopDrawCards();
  void ClearCards();

  int drawCount = 0;
  std::vector<int> drawnTroops;
  std::vector<engine::Ref<TroopDrawCard>> allCards;
  engine::RoutineHandle revealRoutine;
};
