#pragma once
// Builds the level-end popup: victory and defeat panels, the divider, the coin and skill-token
// rows (each with "Icon" and "Number"), and the continue button with its touch text.
#include "engine/render/camera.h"
#include "engine/scene/world.h"

class GameOverUIPanelPopup;

// On its own canvas in front of `camera`, above the battle's other popups; starts closed.
GameOverUIPanelPopup* BuildGameOverPopup(engine::Camera* camera);
GameOverUIPanelPopup* BuildGameOverPopupUnder(engine::Transform* canvas);
