#pragma once
// Builds the skill choice popup with its three cards under a screen canvas.
#include "engine/render/camera.h"
#include "engine/scene/world.h"

class SkillPanelPopup;

// The popup stands on its own canvas in front of `camera` (above the battle's display, below
// its screen pointer overlay); it starts closed.
SkillPanelPopup* BuildSkillPanelPopup(engine::Camera* camera);
// The same under a given canvas (for tests and other screens).
SkillPanelPopup* BuildSkillPanelPopupUnder(engine::Transform* canvas);
