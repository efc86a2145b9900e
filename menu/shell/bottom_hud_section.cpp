/*
 * Runs one tab: decides from the player's progress whether it is open, passes a tap on to the
 * menu's root, and draws the selected, locked and badge looks. A tap does not change the look
 * here; SelectView asks the root for the view, and the change comes back through SetView. InitView
 * records the state that SetView compares against.
 */
#include "menu/shell/bottom_hud_section.h"

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "menu/shell/main_menu_ui_controller.h"

namespace {
constexpr float kLookSeconds = 0.3f;
}

void BottomHudSection::Start() {
  StartCoroutine(CacheRootAtFrameEnd());
}

engine::Routine BottomHudSection::CacheRootAtFrameEnd() {
  co_await engine::WaitForEndOfFrame();
  // The cast gives null for a controller of another type. SelectView repeats this lookup if the
  // reference is still unset when a tap comes.
  if (UiManager* ui = UiManager::GetInstance())
    mainmenuUiController = dynamic_cast<MainMenuUiController*>(ui->GetUiController());
}

bool BottomHudSection::IsViewUnlocked() {
  if (!gameManager) gameManager = GameManager::GetInstance();
  // Without the player's records nothing beyond the first world counts as reached.
  const int world = gameManager ? gameManager->GetPlayerData().currentWorldId : 0;
  const bool tutorialDone = gameManager && gameManager->IsGameplayTutorialFinished();
  // With unlockWorldId 1 and the player in world 2, the deck tab stays locked until the tutorial
  // is finished, while another tab with the same value is open.
  if (sectionType == UI_VIEW::DECK) return tutorialDone && world >= unlockWorldId;
  return world >= unlockWorldId;
}

void BottomHudSection::SelectView() {
  if (!IsViewUnlocked()) return;
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  if (VibrationManager* haptics = VibrationManager::instance) haptics->PlayHapticLight();
  if (!mainmenuUiController) {
    if (UiManager* ui = UiManager::GetInstance())
      mainmenuUiController = dynamic_cast<MainMenuUiController*>(ui->GetUiController());
  }
  if (mainmenuUiController) mainmenuUiController->OnViewSelect(sectionType);
}

void BottomHudSection::InitView(bool isSelected) {
  isCurrentlySelected = isSelected;
  if (iconRect) {
    iconRect->SetAnchoredPosition3D({0, isSelected ? selectedPosY : 0, 0});
    const float s = isSelected ? selectedScale : 1;
    iconRect->SetLocalScale({s, s, s});
  }
  if (nameRect) {
    const float s = isSelected ? 1.0f : 0.0f;
    nameRect->SetLocalScale({s, s, s});
  }
  UpdateLockView();
}

void BottomHudSection::SetView(bool isSelected) {
  if (isSelected == isCurrentlySelected) return;
  isCurrentlySelected = isSelected;
  // Tween ids are built from the object's name, such as "DeckSectionSelect1" for the icon's rise,
  // 2 for its scale and 3 for the name. Tabs therefore need different object names, or one would
  // kill another's tweens.
  const std::string name = gameObject()->name();
  const char* going = isSelected ? "Select" : "UnSelect";
  const char* leaving = isSelected ? "UnSelect" : "Select";
  // Stops the tweens of the opposite direction, which may still run if the selection flips within
  // 0.3 seconds; otherwise two tweens would pull at the same icon.
  for (int i = 1; i <= 3; ++i) engine::Tween::Kill(name + leaving + std::to_string(i));
  if (iconRect) {
    engine::ui::UiTween::AnchorPosY(iconRect.get(), isSelected ? selectedPosY : 0, kLookSeconds)
        .SetId(name + going + "1");
    engine::Tween::Scale(iconRect.get(), isSelected ? selectedScale : 1, kLookSeconds)
        .SetId(name + going + "2");
  }
  if (nameRect)
    engine::Tween::Scale(nameRect.get(), isSelected ? 1.0f : 0.0f, kLookSeconds)
        .SetId(name + going + "3");
}

void BottomHudSection::UpdateLockView() {
  const bool unlocked = IsViewUnlocked();
  if (lockIconRect) lockIconRect->gameObject()->SetActive(!unlocked);
  if (iconImg) iconImg->SetColor(unlocked ? engine::Color{1, 1, 1, 1} : lockIconColor);
}

void BottomHudSection::OnNotificationUpdate(bool isAvaiable) {
  InGameNotificationReceiver::OnNotificationUpdate(isAvaiable);
  if (!IsViewUnlocked() || !upgradeNotificationDot) return;
  upgradeNotificationDot->gameObject()->SetActive(isAvaiable);
}
