#pragma once
// The menu's page panel: the three pages side by side in a horizontal scroll view, moved by its
// scroll bar (0 deck, 0.5 battle, 1 skill). The pages change only through the tab bar: dragging
// is switched off once the menu has opened on the battle page.
#include "core/types/game_types.h"
#include "engine/routine/routine.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "menu/shell/middle_views.h"
#include "menu/skill/skill_view.h"

class MiddlePanelController : public engine::Component {
 public:
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::Scrollbar> scrollbar;
  engine::Ref<MiddleViews> deckView;
  engine::Ref<MiddleViews> battleView;
  engine::Ref<::SkillView> skillView;
  float scrollFraction = 0.5f;

  ::SkillView* SkillView() const { return skillView.get(); }
  MiddleViews* CurrentView() const { return currentView.get(); }

  void Start() override;
  // Slides to the page of `view` and shows it; a value that names no page changes nothing.
  void SetView(UI_VIEW view);

 private:
  engine::Routine OpenOnBattlePage();
  engine::Ref<MiddleViews> currentView;
};
