#pragma once
// Builds the settings popup (three switches, and restart and forfeit in the battle) and the
// settings button that opens it.
#include "engine/math/vector.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

class SettingsPopup;

// Under a canvas filling the screen; starts closed. `inBattle` adds restart and forfeit.
SettingsPopup* BuildSettingsPopup(engine::Transform* canvas, bool inBattle);
// A round button with the gear picture at `at` from the top-right corner of `parent`; a tap
// clicks and opens `popup`.
engine::ui::Button* BuildSettingsButton(engine::Transform* parent, SettingsPopup* popup,
                                        engine::Vector2 at);
