#pragma once
// Builds the two unlock showcases (features, then troops) that present, once per install, what
// the player's progress has newly unlocked each time the menu loads.
#include "engine/scene/world.h"

class MainMenuUiController;
class FeatureShowcasePopup;
class NewTroopUnlockedPopup;

struct UnlockShowcases {
  FeatureShowcasePopup* features = nullptr;
  NewTroopUnlockedPopup* troops = nullptr;
};

// Under a canvas filling the screen, above the pages. The feature showcase starts with the
// scene; fly targets are the scene objects the content names (the deck tab "DeckSection", ...),
// looked up when each showcase starts. Adds the scene's FlyobjectManager when it has none.
UnlockShowcases BuildUnlockShowcases(engine::Transform* canvas, MainMenuUiController* root);
