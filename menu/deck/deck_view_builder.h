#pragma once
// Builds the deck page (the five deck slots, a card per troop kind, the draw buttons) and the
// draw reveal popup, which it sets as the root's troopDrawPopup.
#include "menu/deck/ui_template.h"
#include "menu/shell/menu_page_context.h"
#include "menu/shell/middle_views.h"

MiddleViews* BuildDeckView(const MenuPageContext& context);

// The troop card the deck page makes for each troop kind.
UiTemplate DeckCardTemplate();
