#pragma once
// Builds the skill page: the skill-tree nodes bought in order with skill tokens.
#include "menu/shell/menu_page_context.h"
#include "menu/shell/middle_views.h"
#include "menu/skill/skill_tree_data.h"

class SkillView;

// The page with the shipped node list (content/menu/skill_tree.json).
SkillView* BuildSkillView(const MenuPageContext& context);
// The page with a given node list.
SkillView* BuildSkillViewWith(const MenuPageContext& context, SkillTreeDataSO tree);
