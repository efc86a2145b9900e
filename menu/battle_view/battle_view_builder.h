#pragma once
// Builds the menu's battle page on its page rectangle: the strip of world pictures (one per
// authored world), the arrows, the world label and Play with its shine.
#include "menu/shell/menu_page_context.h"

class BattleView;

BattleView* BuildBattleView(const MenuPageContext& context);
