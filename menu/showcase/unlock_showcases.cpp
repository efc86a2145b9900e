#include "menu/showcase/unlock_showcases.h"

// Nothing to present until the showcases are built.
void BuildUnlockShowcases(engine::Transform*, MainMenuUiController*) {}
