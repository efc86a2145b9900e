/*
 * Starts the tutorials of a scene and keeps track of those that have ended. Awake notes the last
 * tutorial and subscribes to the showcase signal, then Start asks each tutorial to begin;
 * main-menu ones wait until PrepareForTutorial passes the signal on. Ends come back through
 * SetTutorialAsShowed, which saves them with the GameManager or in the scene's flags.
 */
#include "tutorials/tutorial_manager.h"

#include "core/game_manager.h"
#include "engine/base/log.h"
#include "tutorials/tutorial.h"

std::vector<Tutorial*> TutorialManager::FindTutorials() const {
  // Active objects only, in hierarchy order (the manager's own object first).
  return gameObject()->GetComponentsInChildren<Tutorial>(/*includeInactive=*/false);
}

void TutorialManager::Awake() {
  std::vector<Tutorial*> tutorials = FindTutorials();
  if (tutorials.empty()) {
    // Nothing to run, and no last tutorial whose end could save the gameplay flag.
    engine::Log::Warning("TutorialManager '" + gameObject()->name() +
                         "' has no active tutorial under it");
    _lastTutorialInd.reset();
  } else {
    // Fixed here: a tutorial activated later does not change whose end completes the set.
    _lastTutorialInd = tutorials.back()->TutorialInd;
  }
  showcaseSub_ = OnShowcaseFinished.Add([this] { PrepareForTutorial(); }, lifeFlag());
  listeningToShowcase_ = true;
}

void TutorialManager::Start() {
  for (Tutorial* tutorial : FindTutorials()) tutorial->CheckForTutInit();
}

void TutorialManager::ReleaseInstance() {
  SingletonMono<TutorialManager>::ReleaseInstance();
  OnShowcaseFinished.Remove(showcaseSub_);
  listeningToShowcase_ = false;
}

void TutorialManager::PrepareForTutorial() {
  if (!listeningToShowcase_) return;
  OnShowcaseFinished.Remove(showcaseSub_);
  // Cleared before the event is raised, so a showcase signal sent from within a handler is
  // ignored.
  listeningToShowcase_ = false;
  OnMainMenuReadyForTutorial.Invoke();
}

void TutorialManager::SetTutorialAsShowed(int tutorialInd) {
  GameManager* gm = GameManager::GetInstance();
  if (IsMainMenuTutorial(tutorialInd)) {
    if (gm) gm->SetTutorialAsFinished(tutorialInd);
    return;
  }
  _showedGameplayTutorialFlags |= FlagBit(tutorialInd);
  // The index alone decides. With 2, 3 and 4 in hierarchy order, the end of 4 saves the whole set
  // without looking at the flags of 2 and 3.
  if (_lastTutorialInd && tutorialInd == *_lastTutorialInd && gm) {
    gm->SetGameplayTutorialAsFinished();
    engine::Log::Info("The gameplay tutorial is finished");
  }
}

bool TutorialManager::IsTutorialShowed(int tutorialInd) const {
  GameManager* gm = GameManager::GetInstance();
  if (IsMainMenuTutorial(tutorialInd)) return gm && gm->IsTutorialFinished(tutorialInd);
  // Once the set is saved, each battle index counts as shown, whatever the flags of this scene
  // say.
  if (gm && gm->IsGameplayTutorialFinished()) return true;
  return (_showedGameplayTutorialFlags & FlagBit(tutorialInd)) != 0;
}
