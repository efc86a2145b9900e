// The autoplayer under a guided tutorial: it does what the hand shows, as a new player would.
// While a tutorial step is about to appear it waits; while a tutorial points it taps where the
// hand pulses, or drags the lifted card to the hole in the dimming; otherwise it plays as usual.
#include "app/autoplay.h"
#include "battle/shop/in_game_shop_card.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "menu/shell/bottom_hud_controller.h"
#include "menu/shell/bottom_hud_section.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "tutorials/shop_item_tutorial.h"
#include "tutorials/tutorial.h"
#include "tutorials/tutorial_manager.h"

namespace app {
namespace {

using engine::Vector2;

Vector2 ScreenOfInterface(const engine::Transform* hand) {
  auto* canvas = hand->gameObject()->GetComponentInParent<engine::ui::Canvas>();
  return engine::ui::RectTransformUtility::WorldToScreenPoint(
      canvas ? canvas->eventCamera() : nullptr, hand->position());
}

// The hand is shown and still (pulsing about its target), not shrinking away or moving on.
bool HandPoints(const engine::Transform* hand) {
  return hand && hand->gameObject()->activeInHierarchy() && hand->localScale().x > 0.75f;
}

// The menu whose tutorials took the player away from the battle page, until they are back.
engine::Ref<TutorialManager>& LedAwayIn() {
  static engine::Ref<TutorialManager> manager;
  return manager;
}

// The BATTLE tab, when the menu's tutorials have left another page open.
engine::Transform* BattleTabToGoBackTo(TutorialManager* manager) {
  if (LedAwayIn().get() != manager) return nullptr;
  auto* menu = engine::FindObjectOfType<MainMenuUiController>();
  BottomHudController* bar = menu ? menu->BottomHudController() : nullptr;
  BottomHudSection* tab = bar ? bar->battleSection.get() : nullptr;
  if (!tab || tab->IsSelected()) {
    LedAwayIn().reset();
    return nullptr;
  }
  return tab->transform();
}

}  // namespace

bool Autoplayer::PlanTutorial() {
  TutorialManager* manager = TutorialManager::Get();
  if (!manager || !manager->HandT) return false;
  engine::Transform* hand = manager->HandT.get();
  for (Tutorial* tutorial : manager->FindTutorials()) {
    if (tutorial->IsStepPending()) {
      Wait(6);  // the next step is about to show
      return true;
    }
    if (!tutorial->isTutorialStarted()) continue;
    if (TutorialManager::IsMainMenuTutorial(tutorial->TutorialInd)) LedAwayIn() = manager;
    if (auto* item = dynamic_cast<ShopItemTutorial*>(tutorial)) {
      InGameShopCard* card = item->shopCard();
      if (item->step() != ShopItemTutorial::Step::Pointing || !card || !card->iconRt ||
          InGameShopCard::DraggingShopCard || card->IsPurchaseUnderWay()) {
        Wait(6);
        return true;
      }
      // Takes the card by its picture and lets go where the icon, held a little above the
      // finger, lies on the hole.
      auto* canvas = card->iconRt->gameObject()->GetComponentInParent<engine::ui::Canvas>();
      const Vector2 icon = engine::ui::RectTransformUtility::WorldToScreenPoint(
          canvas ? canvas->eventCamera() : nullptr, card->iconRt->position());
      const float lift =
          InGameShopCard::kLift * static_cast<float>(engine::ui::Screen::height()) / 1920.0f;
      const Vector2 drop = item->dropScreenPoint();
      Down(icon);
      MoveTo({icon.x, icon.y + 40}, 4);
      MoveTo({drop.x, drop.y - lift}, 14);
      Wait(3);
      Up();
      Wait(30);
      return true;
    }
    if (!HandPoints(hand)) {
      Wait(6);
      return true;
    }
    Wait(20);  // a look at where the hand points
    Tap(ScreenOfInterface(hand));
    return true;
  }
  // The tutorials are over and ended on another page: back to the battle page, as a player
  // would, to play on.
  if (engine::Transform* tab = BattleTabToGoBackTo(manager)) {
    Tap(ScreenOfInterface(tab));
    Wait(30);
    return true;
  }
  return false;
}

}  // namespace app
