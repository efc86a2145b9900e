#pragma once
// The deck page: a card per troop kind in two groups (the five-slot deck and the rest), the
// animated exchange of two cards when the deck changes, and the troop draws: one troop for
// coins, ten for more coins, and a free draw some hours after the last one, counted down live.
#include <functional>
#include <vector>

#include "core/troops/troop_data_so.h"
#include "engine/effects/shine.h"
#include "engine/routine/routine.h"
#include "engine/storage/date_time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "menu/deck/free_draw_clock.h"
#include "menu/deck/ui_template.h"
#include "menu/shell/middle_views.h"

class DeckCardTroop;
class MainMenuUiController;
class TroopDrawPopup;

class DeckView : public MiddleViews {
 public:
  // ---- deck (authored) ----
  engine::Ref<engine::ui::RectTransform> deployedHeroesParent;
  engine::Ref<engine::ui::RectTransform> unDeployedHeroesParent;
  UiTemplate cardTemplate;  // a DeckCardTroop
  engine::Ref<MainMenuUiController> menuRoot;

  // ---- draws (authored) ----
  int singleDrawCost = 100;
  int tenDrawCost = 1000;
  int freeDrawCount = 1;
  engine::Ref<engine::ui::Text> singleDrawCostText;
  engine::Ref<engine::ui::Text> tenDrawCostText;
  engine::Ref<engine::ui::Text> freeDrawTimerText;
  engine::Ref<engine::ui::RectTransform> freeTextHolder;
  engine::Ref<engine::ui::Button> freeDrawButton;
  engine::Ref<engine::ui::Button> singleDrawButton;
  engine::Ref<engine::ui::Button> tenDrawButton;
  engine::Ref<engine::Shine> singleDrawShiny;
  engine::Ref<engine::Shine> tenDrawShiny;
  engine::Ref<engine::Shine> freeDrawShiny;
  // The device's local clock; tests put their own here.
  std::function<engine::DateTime()> deviceClock = [] { return engine::DateTime::Now(); };

  const std::vector<engine::Ref<DeckCardTroop>>& DeployedCards() const { return deployedCards; }
  const std::vector<engine::Ref<DeckCardTroop>>& UndeployedCards() const { return undeployedCards; }
  // The card of a troop, in either group (null before the cards are made).
  DeckCardTroop* CardOf(int troopId) const;
  bool IsDeckReady() const { return deckReady; }

  void StartView() override;
  void OnDestroy() override;

  // The animated exchange: `currentTroop` (a deck member) leaves, `troopToReplace` comes in.
  void OnTropEquipClicked(const TroopDataSO* currentTroop, const TroopDataSO* troopToReplace);

  // ---- draws ----
  bool CanFreeDraw() const { return canFreeDraw; }
  void OnTroopDrawClicked(int count);
  void OnFreeDrawClicked(int count);
  void ButtonClickVfx(engine::Transform* buttonTransform);
  int GetCurrentDrawCost(int count) const;
  void SetDrawCost();
  void DrawTroops(int drawAmount);
  void CheckForFreeTroopDraw();
  void SetFreeDrawButtonAnim(bool active);
  TimeSpan GetTimeLeftForFreeDraw();
  static std::string GetTimerText(TimeSpan timeLeft) { return FreeDrawTimerText(timeLeft); }
  engine::DateTime FreeTroopDrawTime() const { return freeTroopDrawTime; }
  bool IsFreeDrawPulsing() const { return freeDrawSequence.IsActive(); }
  bool IsCountdownRunning() const { return static_cast<bool>(timerRoutine); }

 private:
  engine::Routine InitializeDeck();
  void PopulateDeployedHeroes();
  void PopulateUndeployedHeroes();
  DeckCardTroop* MakeCard(const TroopDataSO& troop, engine::ui::RectTransform* parent);
  engine::Routine UpdateFreeDrawTimer();
  void ShowFreeDrawState(bool available);
  void StopCountdown();
  // A saved draw time ahead of the clock (the clock was set back) is moved to now, so the wait
  // counts down from one whole period instead of growing without bound.
  void ClampDrawTimeToNow(engine::DateTime now);
  // The draw popup of the menu root, or null (logged).
  TroopDrawPopup* DrawPopup() const;

  std::vector<engine::Ref<DeckCardTroop>> deployedCards;
  std::vector<engine::Ref<DeckCardTroop>> undeployedCards;
  bool deckReady = false;

  engine::DateTime freeTroopDrawTime = engine::DateTime::MinValue();
  // The wait between two free draws: fixed, not set where the scene is built.
  TimeSpan freeDrawWaitingPeriod = kFreeDrawWaitingPeriod;
  bool canFreeDraw = false;
  engine::SequenceHandle freeDrawSequence;
  engine::RoutineHandle timerRoutine;
};
