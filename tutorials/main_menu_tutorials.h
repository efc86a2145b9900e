#pragma once
// The main menu's guided tutorials, run once their tab is unlocked and the showcases are over.
// The deck tutorial points in turn at the DECK tab, the free draw, the claim button, a deck
// card that can be upgraded, its Upgrade button and the troop popup's close button; the skill
// tutorial at the SKILL tab and the skill page's Upgrade button. Each step dims the screen,
// lifts the target and the hand above the dimming, pulses the hand and waits for the tap on the
// target through a listener of its button; the controls keep their own behaviour.
//
// A target is pointed at only while it is shown and takes taps; one that does not become so
// within a few seconds stops the tutorial, so the dimming never hides the only way on. Only a
// tutorial that ran to its end is saved as shown: a stopped one comes back at the next visit.
#include <functional>
#include <string>

#include "engine/tween/sequence_handle.h"
#include "engine/ui/button.h"
#include "tutorials/tutorial.h"

class BottomHudSection;
class DeckCardTroop;
class DeckView;

// The steps both menu tutorials share: point, release, the raised tab.
class MainMenuTutorial : public Tutorial {
 public:
  static constexpr float kDimming = 0.8f;
  static constexpr int kTabOrder = 101;  // above the overlay's dimming (100)
  static constexpr float kTargetRetry = 0.2f;
  static constexpr float kTargetPatience = 3.0f;          // then the tutorial stops, unsaved
  static constexpr const char* kStoppedStep = "stopped";  // the step name once stopped

  // The button pointed at now, or none between steps.
  engine::ui::Button* pointedButton() const { return pointed_.get(); }
  std::string stepName() const { return stepName_; }
  void OnDestroy() override;

 protected:
  // Points at `button` (lifting `lifted`, the hand placed at `handAt`) once it is shown and
  // takes taps; `onTap` runs on its tap. A target that never becomes so ends the tutorial.
  void PointAt(const std::string& step, engine::ui::Button* button, engine::Transform* lifted,
               engine::Transform* handAt, std::function<void()> onTap);
  void PointAtTab(const std::string& step, BottomHudSection* tab, std::function<void()> onTap);
  // Removes the listener, takes the dimming down and stops the hand.
  void Release();
  // The tutorial's end: saved as shown and announced.
  void Finish();
  // The hand's pulse over the target, and its stop.
  void StartHandAnimation();
  void StopHandAnimation();
  // Stops it short of its end, unsaved (one log line).
  void GiveUp();
  static bool TakesTaps(const engine::ui::Button* button);

  engine::Ref<engine::Transform> _handT;
  engine::SequenceHandle _sq;
  int _order = 0;
  std::string stepName_;

 private:
  void TryPoint(float waited);
  void RestoreTab();

  engine::Ref<engine::ui::Button> pointed_, pending_;
  engine::Ref<engine::Transform> pendingLifted_, pendingHandAt_;
  std::function<void()> pendingTap_;
  engine::SubscriptionId tapSub_ = 0;
  engine::Ref<BottomHudSection> raisedTab_;
  bool overrideBefore_ = false;
};

class MainMenuTutorialDeck : public MainMenuTutorial {
 public:
  static constexpr float kStepDelay = 0.2f;
  static constexpr float kRevealWait = 3.0f;
  static constexpr float kPopupOpenWait = 0.5f;
  static constexpr float kEndDelay = 0.3f;

  engine::Ref<BottomHudSection> bottomDeckSection;
  engine::Ref<DeckView> deckView;
  engine::Ref<engine::ui::Button> freeDrawBtn, claimBtn, troopUpgradeBtn, closePopupBtn;
  engine::Ref<engine::Transform> deployedHeroHolderT;

  void InitTutorial() override;
  void StartTutorial() override;

  void OnClickDeckMenu();
  void OnClickDraw();
  void OnClickClaim();
  void OnClickCard();
  void OnClickUpgrade();
  void OnClickClosePopup();
  // The first active deployed card in hierarchy order whose upgrade badge is on and whose
  // troop is below the level cap, or none.
  DeckCardTroop* GetUpgradableTroop() const;

 private:
  void PointAtCard();
  engine::Ref<DeckCardTroop> _deckCard;
};

class MainMenuTutorialSkillTree : public MainMenuTutorial {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kPageWait = 0.8f;
  static constexpr float kEndDelay = 0.5f;

  engine::Ref<BottomHudSection> bottomDeckSection;  // the SKILL tab
  engine::Ref<engine::ui::Button> upgradeBtn;

  void InitTutorial() override;
  void StartTutorial() override;
  void OnDestroy() override;

  void OnClickDeckMenu();
  void OnClickUpgrade();
  void OnDependentTutorialEnd(Tutorial* tutorial);
  // A skill-tree node still shows Upgrade (not every node bought).
  bool HasUpgradeToShow() const;

 private:
  engine::SubscriptionId endSub_ = 0;
};
