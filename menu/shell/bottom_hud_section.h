#pragma once
// One tab of the menu's tab bar: its icon rises and grows and its name shows while selected; it
// is locked (greyed, with a lock) until the player reaches its world, and the deck tab also
// until the gameplay tutorial is done. A locked tab ignores taps. As a badge receiver it shows
// its upgrade dot while page content asks for it and the tab is unlocked.
#include "core/types/game_types.h"
#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "menu/shell/in_game_notification.h"

class GameManager;
class MainMenuUiController;

class BottomHudSection : public InGameNotificationReceiver {
 public:
  int unlockWorldId = 0;
  UI_VIEW sectionType = UI_VIEW::BATTLE;
  engine::Ref<engine::ui::RectTransform> iconRect;
  engine::Ref<engine::ui::RectTransform> nameRect;
  engine::Ref<engine::ui::RectTransform> upgradeNotificationDot;
  engine::Ref<engine::ui::RectTransform> lockIconRect;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Color lockIconColor{0.45f, 0.45f, 0.45f, 1};
  float selectedPosY = 70;
  float selectedScale = 1.2f;

  bool IsSelected() const { return isCurrentlySelected; }
  UI_VIEW GetSectionType() const { return sectionType; }

  // Decided afresh at each call from the saved world and tutorial state.
  bool IsViewUnlocked();
  // The tab's click: ignored while locked; else a click, a light haptic and the page change.
  void SelectView();
  // Sets the selected or unselected look at once, then the lock look.
  void InitView(bool isSelected);
  // Animates to the other look; the same flag again does nothing.
  void SetView(bool isSelected);
  void UpdateLockView();

  void OnNotificationUpdate(bool isAvaiable) override;
  void Start() override;

 private:
  engine::Routine CacheRootAtFrameEnd();

  bool isCurrentlySelected = false;
  engine::Ref<GameManager> gameManager;
  engine::Ref<MainMenuUiController> mainmenuUiController;
};
