#pragma once
// Views of the menu that nothing creates, finds or calls: kept so that scenes built with them
// still have their types.
#include "engine/scene/component.h"
#include "toolkit/tools/ui_view.h"

class HomeView : public Tools::UIView {};
class PowerUpView : public Tools::UIView {};
class ShopView : public Tools::UIView {};
class RewardUIController : public engine::Component {};
