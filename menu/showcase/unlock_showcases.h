#pragma once
// Builds the two unlock showcases (features, then troops) that present, once per install, what
// the player's progress has newly unlocked each time the menu loads.
#include "engine/scene/world.h"

class MainMenuUiController;

void BuildUnlockShowcases(engine::Transform* canvas, MainMenuUiController* root);
