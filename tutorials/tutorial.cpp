/*
 * Carries the part of a tutorial's life that the kinds share. CheckForTutInit calls InitTutorial
 * at once in a battle scene, or leaves it to the manager's ready signal for a main-menu tutorial.
 * StartTutorial and EndTutorial then switch the started flag, and the end is recorded and
 * announced.
 */
#include "tutorials/tutorial.h"

#include "battle/ui/gameplay_ui_controller.h"
#include "core/ui/ui_manager.h"
#include "engine/base/log.h"
#include "tutorials/tutorial_manager.h"

void Tutorial::CheckForTutInit() {
  if (IsTutorialShowed()) return;
  if (TutorialManager::IsMainMenuTutorial(TutorialInd)) {
    TutorialManager* manager = TutorialManager::Get();
    // A nonzero readySub_ means it is already waiting, so a repeated call adds no second handler.
    if (manager && !readySub_) {
      readyFrom_ = manager;
      readySub_ = manager->OnMainMenuReadyForTutorial.Add([this] { IsReadyToInitMainMenuTut(); },
                                                          lifeFlag());
    }
    return;
  }
  UiManager* registry = UiManager::GetInstance();
  UiController* root = registry ? registry->GetUiController() : nullptr;
  if (dynamic_cast<GameplayUiController*>(root)) InitTutorial();
}

void Tutorial::IsReadyToInitMainMenuTut() {
  // Unsubscribing comes before InitTutorial, so a repeated signal cannot initialise the tutorial
  // twice.
  if (readyFrom_) readyFrom_->OnMainMenuReadyForTutorial.Remove(readySub_);
  readyFrom_.reset();
  readySub_ = 0;
  if (IsTutorialShowed()) return;  // ended meanwhile (a second menu of the same visit)
  InitTutorial();
}

void Tutorial::StartTutorial() {
  _isTutorialStarted = true;
  engine::Log::Info("Tutorial " + std::to_string(TutorialInd) + " started");
}

void Tutorial::EndTutorial() {
  _isTutorialStarted = false;
  engine::Log::Info("Tutorial " + std::to_string(TutorialInd) + " ended");
  // Recorded before the event is raised: a dependent tutorial's handler asks IsTutorialShowed and
  // would otherwise go on waiting.
  if (TutorialManager* manager = TutorialManager::Get()) manager->SetTutorialAsShowed(TutorialInd);
  OnEndTutorial.Invoke(this);
}

bool Tutorial::IsTutorialShowed() const {
  TutorialManager* manager = TutorialManager::Get();
  return manager && manager->IsTutorialShowed(TutorialInd);
}

void Tutorial::OnDestroy() {
  if (readyFrom_) readyFrom_->OnMainMenuReadyForTutorial.Remove(readySub_);
}

void Tutorial::LogStep(const std::string& target) const {
  engine::Log::Info("Tutorial " + std::to_string(TutorialInd) + " step " + target);
}

// The key is what cancels a pending step, as ShopItemTutorial does with "Start".
void Tutorial::After(const std::string& key, float seconds, std::function<void()> step) {
  Invoke(key, seconds, std::move(step), engine::Clock::Real);
}
