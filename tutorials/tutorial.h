#pragma once
// A guided tutorial: a scene component under the scene's TutorialManager, with an index and an
// optional tutorial that must end before it. The manager decides at its start whether it still
// has to run; each kind decides in InitTutorial when it starts. Its end is recorded with the
// manager and then announced through OnEndTutorial, on which dependent tutorials go on.
#include <functional>
#include <string>

#include "engine/event/event.h"
#include "engine/scene/world.h"

class TutorialManager;

class Tutorial : public engine::Component {
 public:
  // Raised by EndTutorial after the end is recorded, with the tutorial that ended.
  static inline engine::Event<Tutorial*> OnEndTutorial;

  // 0 and 1: main-menu tutorials; 2 and above: battle tutorials. Flag bits use index & 31.
  int TutorialInd = 0;
  // The tutorial that must end first, or none.
  engine::Ref<Tutorial> dependentTut;

  // The manager's start request: nothing when already shown; a main-menu tutorial waits for
  // the showcases; a battle tutorial initialises in a battle scene only.
  void CheckForTutInit();
  // Handler of TutorialManager::OnMainMenuReadyForTutorial.
  void IsReadyToInitMainMenuTut();

  virtual void InitTutorial() = 0;
  virtual void StartTutorial();
  virtual void EndTutorial();

  bool IsTutorialShowed() const;
  bool isTutorialStarted() const { return _isTutorialStarted; }
  // Whether a step of this tutorial is due after a delay (a tutorial about to start or to go
  // on): what is on screen is about to change.
  bool IsStepPending() const { return IsInvoking(); }

  void OnDestroy() override;

 protected:
  // A step after `seconds` of real time, owned by this tutorial (cancelled with it).
  void After(const std::string& key, float seconds, std::function<void()> step);
  // One log line as the tutorial moves on to the step that points at `target`.
  void LogStep(const std::string& target) const;
  bool _isTutorialStarted = false;

 private:
  engine::SubscriptionId readySub_ = 0;
  engine::Ref<TutorialManager> readyFrom_;  // whose OnMainMenuReadyForTutorial it waits for
};
