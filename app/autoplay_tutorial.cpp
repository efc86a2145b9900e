// The autoplayer under a guided tutorial: it does what the hand shows, as a new player would.
// While a tutorial step is about to appear it waits; while a tutorial points it taps where the
// hand pulses, or drags the lifted card to the hole in the dimming; otherwise it plays as usual.
#include "app/autoplay.h"
#include "battle/shop/in_game_shop_card.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "tutorials/shop_item_tutorial.h"
#include "tutorials/tutorial.h"
#include "tutorials/tutorial_manager.h"

namespace app {
namespace {

using engine::Vector2;

Vector2 ScreenOfHand(const engine::Transform* hand) {
  auto* canvas = hand->gameObject()->GetComponentInParent<engine::ui::Canvas>();
  return engine::ui::RectTransformUtility::WorldToScreenPoint(
      canvas ? canvas->eventCamera() : nullptr, hand->position());
}

// The hand is shown and still (pulsing about its target), not shrinking away or moving on.
bool HandPoints(const engine::Transform* hand) {
  return hand && hand->gameObject()->activeInHierarchy() && hand->localScale().x > 0.75f;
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
    Tap(ScreenOfHand(hand));
    return true;
  }
  return false;
}

}  // namespace app
