#pragma once
// What --autoplay does in the main menu: it looks at the menu as a person would and picks the
// next gesture on screen. In order: it answers an unlock showcase (OK), claims a draw's reveal,
// buys the next skill node while it has the tokens, puts a newly unlocked troop into the deck
// (card, Equip, then the deck card it replaces), draws troops while it has coins (the free draw
// first), upgrades a troop whose fragments pay for it (card, Upgrade, close) and then taps Play.
// A few actions per menu visit at most; it picks by fixed rules, so a run repeats.
#include <optional>
#include <set>

#include "engine/math/vector.h"
#include "engine/scene/object.h"

class MainMenuUiController;

namespace app {

struct MenuTap {
  engine::Vector2 at;
  int waitFrames = 12;  // frames to look before the next gesture
  // Set for a drag (a scroll) from `at` to here instead of a tap.
  std::optional<engine::Vector2> dragTo;
  bool tap = true;        // false: nothing to press yet, look again after waitFrames
  const char* what = "";  // what the gesture is for, for the log
};

class MenuAutoplay {
 public:
  // The next gesture in the menu, or none while there is no menu.
  std::optional<MenuTap> Next();

 private:
  std::optional<MenuTap> Plan(MainMenuUiController& menu);
  // One step of a card's popup: what the visit opened it for, then close.
  std::optional<MenuTap> PlanTroopPopup(MainMenuUiController& menu);

  enum class Intent { None, Upgrade, Equip };

  engine::Ref<MainMenuUiController> visit_;  // the menu of this visit
  int actions_ = 0;                          // taps in this visit
  int draws_ = 0;
  int upgrades_ = 0;
  bool equipped_ = false;
  bool skillBought_ = false;
  Intent intent_ = Intent::None;
  int intentTroop_ = -1;
  int popupUpgrades_ = 0;      // Upgrade taps in the open troop popup
  std::set<int> triedInDeck_;  // troops this run has put into the deck
};

}  // namespace app
