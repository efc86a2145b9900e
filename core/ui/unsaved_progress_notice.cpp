#include "core/ui/unsaved_progress_notice.h"

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"

void UnsavedProgressNotice::Update() {
  if (told_) return;
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  if (gm->CanSaveProgress()) {
    // The files are read once, when the holder is made: nothing changes later in the run.
    told_ = true;
    return;
  }
  ToastMessageManager* toast = ToastMessageManager::GetInstance();
  if (!toast) return;
  toast->ShowToastMessage(kMessage, kSeconds);
  told_ = true;
}
