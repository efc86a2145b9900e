#pragma once
// Builders of the menu's two bars: the top bar (coins, skill tokens, settings) and the tab bar
// (deck, battle, skill, and the highlight under the selected tab). Each builds inside `parent`,
// a rectangle covering the screen's safe area.
#include "engine/scene/transform.h"

class BottomHudController;
class TopHudController;

TopHudController* BuildTopHud(engine::Transform* parent);
// `width` is the tab-bar reference width (the canvas width).
BottomHudController* BuildBottomHud(engine::Transform* parent, float width);
