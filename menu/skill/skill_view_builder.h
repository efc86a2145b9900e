#pragma once
// Builds the skill page: the skill-tree nodes bought in order with skill tokens.
#include "menu/shell/menu_page_context.h"
#include "menu/shell/middle_views.h"

MiddleViews* BuildSkillView(const MenuPageContext& context);
