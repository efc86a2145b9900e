// Every control a player must hit in the battle is big enough for a finger, about 7 mm each
// way (100 of the 1920 reference units on a phone some 135 mm tall): the shop, the
// cart-direction popup, the removal question, the missing-item warning, and the carts and
// outposts tapped on the field while the shop is open.
#include <algorithm>

#include "battle/level/item_remove_confirmation.h"
#include "battle/shop/missing_item_warning_popup.h"
#include "battle/supply/cart_controller.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/toggle.h"
#include "shop_scene_fixture.h"

namespace {

constexpr float kFingerUnits = 100;

class TouchTargetTest : public ShopSceneFixture {
 protected:
  void SetUp() override {
    ShopSceneFixture::SetUp();
    OpenBattle(540, 960, /*draw=*/false);
    WaitForShop();
  }
  // Reference units per screen pixel.
  static float Units() { return 1920.0f / static_cast<float>(engine::ui::Screen::height()); }
  // The smaller side of a control's rectangle on screen, in reference units.
  static float SmallerSide(const engine::Component* c) {
    auto* rt = engine::ui::GetRectTransform(c->gameObject());
    auto* canvas = c->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    const engine::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    const auto corners = rt->GetWorldCorners();
    const engine::Vector2 a = engine::ui::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    const engine::Vector2 b = engine::ui::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    return std::min(std::abs(b.x - a.x), std::abs(b.y - a.y)) * Units();
  }
  // Every control that takes taps right now.
  void ExpectEveryLiveControlFitsAFinger(const std::string& when) {
    int seen = 0;
    for (engine::ui::Selectable* s : world_->FindObjectsOfType<engine::ui::Selectable>()) {
      if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
      if (!dynamic_cast<engine::ui::Button*>(s) && !dynamic_cast<engine::ui::Toggle*>(s)) continue;
      const float side = SmallerSide(s);
      if (side <= 0) continue;  // scaled away: not shown
      ++seen;
      EXPECT_GE(side, kFingerUnits) << s->gameObject()->name() << " " << when;
    }
    EXPECT_GT(seen, 0) << when;
  }
  // A tap area on the field, in reference units across.
  float FieldTapAcross(const engine::GameObject* click) const {
    const float scale = click->transform()->lossyScale().x;
    float across = 0;
    if (auto* c = click->GetComponent<engine::CircleCollider2D>()) across = 2 * c->radius() * scale;
    if (auto* b = click->GetComponent<engine::BoxCollider2D>())
      across = std::min(b->size().x, b->size().y) * scale;
    const float ppu =
        static_cast<float>(engine::ui::Screen::height()) / (2 * ui_->MainCam->orthographicSize);
    return across * ppu * Units();
  }
};

TEST_F(TouchTargetTest, ShopPopupsAndFieldTargetsFitAFinger) {
  ExpectEveryLiveControlFitsAFinger("in the open shop");
  for (Cart* cart : level_->cartController->GetAllCarts())
    EXPECT_GE(FieldTapAcross(cart->clickableBtnObj.get()), kFingerUnits) << "cart";
  for (Outpost* o : level_->GetAllOutposts())
    EXPECT_GE(FieldTapAcross(o->clickableBtnObj.get()), kFingerUnits) << o->name();

  Cart* cart = level_->cartController->GetAllCarts().at(0).get();
  Tap(ScreenOf(cart));
  Step(0.6f);
  ASSERT_TRUE(level_->cartDirectionPopupShown()) << "a tap on the cart opens its popup";
  ExpectEveryLiveControlFitsAFinger("with the cart-direction popup");
  level_->OnClickCloseForCartDirection();
  Step(0.6f);

  Outpost* outpost = nullptr;
  for (Outpost* o : level_->GetAllOutposts())
    if (o->IsPurchased()) outpost = o;
  ASSERT_NE(outpost, nullptr);
  outpost->AddNewTroopUnit(UNIT_TYPE::NINJA);
  level_->ShowOutpostRemoveConfimationUi(CardAt(0), outpost);
  Step(0.8f);
  ASSERT_TRUE(level_->itemRemoveConfirmation->buttonsInteractable());
  ExpectEveryLiveControlFitsAFinger("with the removal question");
  level_->itemRemoveConfirmation->OnClickNoBtn();
  Step(0.6f);

  outpost->RemoveTroopUnit();
  Tap(ScreenOf(shop_->fightButton.get()));
  Step(0.6f);
  ExpectEveryLiveControlFitsAFinger("with the missing-item warning");
}

}  // namespace
