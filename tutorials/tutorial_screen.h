#pragma once
// What the battle tutorials ask of the screen: screen points of scene objects (battle camera)
// and of interface objects (interface camera), the hand's world point over a screen point, the
// checks that a target can be shown and reached, and the caption that says what to do.
#include <optional>
#include <string>

#include "engine/math/vector.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/singleton_mono.h"

namespace engine {
class Transform;
}
class InGameShop;

namespace TutorialScreen {

// The battle camera's image of a world point.
engine::Vector2 ScreenOfWorld(engine::Vector3 world);
// The interface camera's image of an interface object's position.
engine::Vector2 ScreenOfUi(const engine::Transform* t);
// Where the hand goes to point at a screen point (the overlay's plane, z 0).
engine::Vector3 HandPointOver(engine::Vector2 screen);
// Active, and at full size: nothing between it and its root canvas is scaled down (growing
// in, shrinking away or flattened).
bool IsShownFullSize(const engine::Transform* t);
// The battle camera stands still: the shop's zoom is over, so screen points of the field hold.
bool BattleCameraAtRest();
// The battle's shop, open and not closing.
InGameShop* OpenShop();
// Puts the hand above everything else lifted with it.
void HandOnTop(engine::Transform* hand);

}  // namespace TutorialScreen

// A line of text above the dimming that tells the player what the hand shows. It takes no taps.
class TutorialCaption : public Tools::SingletonMono<TutorialCaption> {
 public:
  engine::Ref<engine::ui::Text> captionTxt;

  static constexpr float kTopGap = 330;  // from the top to the caption's middle, canvas units
  static constexpr float kHeight = 190;

  // Shown near the top of the screen, or just below the hole at `hole` when the hole would lie
  // under it there.
  static void Show(const std::string& text, std::optional<engine::Vector2> hole = std::nullopt);
  static void Hide();
  bool shown() const;
  std::string text() const;
};
