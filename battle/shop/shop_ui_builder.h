#pragma once
// Builds the shop's panel (coin counter, card holder, Refresh and Fight) under a screen canvas
// and its card template, and wires them to the shop. The panel stands at the bottom of the
// screen over the whole width, closed (y scale 0) until the shop opens.
#include "engine/scene/prefab.h"
#include "engine/scene/transform.h"

class InGameShop;

namespace ShopUi {
// The open panel's top edge above the screen's bottom, in units of the 1920-unit reference
// height.
float PanelTop();
engine::Prefab CardTemplate();
void BuildShopPanel(InGameShop& shop, engine::Transform* canvas);
}  // namespace ShopUi
