#pragma once
// The tutorials of one scene: found among the active components under the manager's object,
// in hierarchy order. Main-menu tutorials (index 0 and 1) wait for the menu's showcases and are
// saved one by one; battle tutorials initialise at once in a battle scene, are remembered for
// the scene in a bit set, and are saved as the one gameplay tutorial when the last of them in
// hierarchy order ends. It also holds the hand that every tutorial of the scene moves.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/event/event.h"
#include "toolkit/tools/singleton_mono.h"

class Tutorial;

class TutorialManager : public Tools::SingletonMono<TutorialManager> {
 public:
  // Raised once the main menu's unlock showcases have all been shown. The menu's showcase
  // popup owns the real signal; the app passes it on here.
  static inline engine::Event<> OnShowcaseFinished;
  // The flag bit of a tutorial index: indices 32 apart share one.
  static uint32_t FlagBit(int tutorialInd) {
    return 1u << (static_cast<uint32_t>(tutorialInd) & 31u);
  }
  static bool IsMainMenuTutorial(int tutorialInd) { return tutorialInd <= 1; }

  // The pointing hand (takes no taps, rests at scale 0).
  engine::Ref<engine::Transform> HandT;
  engine::Event<> OnMainMenuReadyForTutorial;

  void SetTutorialAsShowed(int tutorialInd);
  bool IsTutorialShowed(int tutorialInd) const;
  // Handler of the showcase signal: only the first one counts.
  void PrepareForTutorial();

  // The active tutorials under the manager, in hierarchy order.
  std::vector<Tutorial*> FindTutorials() const;
  // The index of the last tutorial found at creation; none when there was none.
  std::optional<int> lastTutorialInd() const { return _lastTutorialInd; }
  uint32_t showedGameplayTutorialFlags() const { return _showedGameplayTutorialFlags; }

  void Awake() override;
  void Start() override;

 protected:
  void ReleaseInstance() override;

 private:
  uint32_t _showedGameplayTutorialFlags = 0;
  std::optional<int> _lastTutorialInd;
  engine::SubscriptionId showcaseSub_ = 0;
  bool listeningToShowcase_ = false;
};
