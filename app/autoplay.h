#pragma once
// The --autoplay test option: the game plays itself as a person would. It reads the scene to
// see what is on screen (shop cards, drop targets, buttons, popups) and acts only through
// pointer events on screen points, appended to the frame's input: it buys and drops cards,
// sometimes refreshes, taps Fight, picks skills and taps through popups and the menu. Its
// choices come from its own generator, so the game's draws under --seed are left alone and a
// run with the same seeds repeats.
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "app/autoplay_menu.h"
#include "engine/input/input_source.h"
#include "engine/scene/world.h"

class InGameShop;
class InGameShopCard;
class InGameShopCardTypeData;

namespace app {

class Autoplayer : public engine::InputSource {
 public:
  Autoplayer(unsigned long long seed, engine::InputSource& device);
  void Poll(std::vector<engine::InputEvent>& out) override;

 private:
  // Looks at the screen and queues the next gesture (or a short wait).
  void Plan();
  bool PlanMenu();
  bool PlanBattlePopups();
  bool PlanSkillChoice();
  bool PlanShop(InGameShop& shop);
  // Follows a guided tutorial's hand while one shows (autoplay_tutorial.cpp).
  bool PlanTutorial();
  void ContinueCardDrag();

  void Wait(int frames);
  void Tap(engine::Vector2 at);
  void Down(engine::Vector2 at);
  void MoveTo(engine::Vector2 to, int frames);
  void Up();
  int Between(int low, int high);
  bool Chance(double p);

  engine::InputSource& device_;
  std::mt19937_64 rng_;
  MenuAutoplay menu_;
  std::deque<std::vector<engine::InputEvent>> frames_;  // what each coming frame adds
  engine::Vector2 finger_;

  // The card being dragged: held, then moved onto its target, then released.
  enum class DragStep { None, Held, OnTarget };
  DragStep drag_ = DragStep::None;
  engine::Ref<InGameShopCard> dragged_;
  int dragTarget_ = -1;

  // One shop visit: its gestures and refreshes, so every visit ends with Fight.
  bool inShop_ = false;
  int shopGestures_ = 0;
  int refreshes_ = 0;
  // Cards of this offer already tried (bought, passed over, or with no target).
  std::vector<std::shared_ptr<InGameShopCardTypeData>> tried_;
};

}  // namespace app
