/*
 * Delays a panel's own set-up until its first frame has ended.
 */
#include "menu/deck/deck_panel.h"

void DeckPanel::Start() {
  StartCoroutine(StartAtEndOfFrame());
}

engine::Routine DeckPanel::StartAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  OnStart();
}
