#pragma once
// The main menu's guided tutorials, built into the menu scene: an overlay above the menu with
// the dimming and the hand, the manager and the deck and skill tutorials bound to the pages.
#include "tutorials/tutorial_content.h"

class MainMenuUiController;

// Makes every menu scene hold them, and passes the showcases' end on to the tutorials.
void RegisterMainMenuTutorials();
// Builds them into the menu whose root is `root` (after the menu's own parts).
void BuildMainMenuTutorials(MainMenuUiController& root, const TutorialContent& content);
