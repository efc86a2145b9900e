/*
 * Keeps the three tabs and the sliding highlight in step with the selected view. Start sizes the
 * highlight and sets the tabs' looks at once, with battle selected; SetView later animates both
 * and then fires the chosen tab's static event.
 */
#include "menu/shell/bottom_hud_controller.h"

#include "core/statics/statics.h"
#include "engine/ui/ui_tweens.h"

float BottomHudController::WidthForScreen() {
  return Statics::IsTab() ? kTabletWidth : kPhoneWidth;
}

void BottomHudController::Start() {
  screenWidth = WidthForScreen();
  if (sectionSelectImgRect)
    sectionSelectImgRect->SetSizeDelta({screenWidth / 3, sectionSelectImgRect->sizeDelta().y});
  currentSelectedView = UI_VIEW::BATTLE;
  if (deckSection) deckSection->InitView(false);
  if (battleSection) battleSection->InitView(true);
  if (skillSection) skillSection->InitView(false);
}

void BottomHudController::SetView(UI_VIEW sectionType) {
  currentSelectedView = sectionType;
  float x = 0;
  engine::Event<>* selected = nullptr;
  switch (sectionType) {
    case UI_VIEW::DECK:
      // Positions are measured from the bar's centre: at a width of 1080 the highlight goes to
      // -360, 0 or 360.
      x = -screenWidth / 3;
      selected = &OnDeckSectionSelected;
      break;
    case UI_VIEW::BATTLE:
      x = 0;
      selected = &OnBattleSectionSelected;
      break;
    case UI_VIEW::SKILL:
      x = screenWidth / 3;
      selected = &OnSkillSectionSelected;
      break;
    default:
      return;
  }
  if (deckSection) deckSection->SetView(sectionType == UI_VIEW::DECK);
  if (battleSection) battleSection->SetView(sectionType == UI_VIEW::BATTLE);
  if (skillSection) skillSection->SetView(sectionType == UI_VIEW::SKILL);
  if (sectionSelectImgRect) engine::ui::UiTween::AnchorPosX(sectionSelectImgRect.get(), x, 0.3f);
  // Each case that reaches this line has set `selected`. Firing last means listeners find the tabs
  // already switched.
  selected->Invoke();
}
