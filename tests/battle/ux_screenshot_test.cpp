// Pictures of the shop's answers and of popups over the field at 9:16 phone and 3:4 tablet
// sizes, for a person to look at, each with checks of what the player must see: a refused drop
// going home slowly enough to follow, the ring on a snapped track, and numbers of the field
// drawn under the removal question and under its dimming, which keeps the field readable.
#include <cmath>

#include "battle/level/item_remove_confirmation.h"
#include "battle/shop/droppable.h"
#include "battle/supply/cart_controller.h"
#include "engine/effects/floating_text.h"
#include "engine/render/render_system.h"
#include "shop_scene_fixture.h"
#include "tests/fixtures/screenshot_file.h"

namespace {

using Data = InGameShopCardTypeData;

class UxScreenshotTest : public ShopPictureFixture {
 protected:
  void SetUp() override {
    ShopPictureFixture::SetUp();
    WaitForShop();
  }
  engine::Image Save(const std::string& what) {
    const auto [width, height] = GetParam();
    engine::RenderSystem& render = engine::RenderSystem::Get();
    render.SetDrawOnlyForScreenshots(false);
    engine::Image shot = StepAndSaveScreenshot(*world_, what, width, height);
    render.SetDrawOnlyForScreenshots(true);
    return shot;
  }
  // The colour at a screen point (y up) of a picture (rows from the top).
  static engine::Color32 At(const engine::Image& shot, engine::Vector2 p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, shot.width - 1);
    const int y = std::clamp(shot.height - 1 - static_cast<int>(p.y), 0, shot.height - 1);
    const uint8_t* c = shot.pixel(x, y);
    return {c[0], c[1], c[2], c[3]};
  }
  static float Distance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
  }
  engine::Vector2 UiScreen(const engine::Transform* t) const {
    auto* canvas = t->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    return engine::ui::RectTransformUtility::WorldToScreenPoint(
        canvas ? canvas->eventCamera() : nullptr, t->position());
  }
};

TEST_P(UxScreenshotTest, ARefusedDropGoesHomeInSightAndShakes) {
  InGameShopCard* card = CardAt(0);
  const engine::Vector3 home = card->iconRt->localPosition();
  const int coins = ui_->ShopCoin();
  // Let go over the grass beside the fence, far from every target.
  const engine::Vector2 from = card->IconScreenPoint();
  const float h = static_cast<float>(GetParam().second);
  const engine::Vector2 away{4, from.y + 0.2f * h};
  DragTo(from, away);
  Release(away);
  EXPECT_EQ(card->lastSnappedDroppable(), nullptr);
  const float gone = Distance(card->iconRt->localPosition(), home);
  ASSERT_GT(gone, 50);
  Step(0.15f);
  Save("refused_drop_on_its_way");
  // A third of a second after the release it is still on its way, and well clear of home.
  Step(0.15f);
  EXPECT_GT(Distance(card->iconRt->localPosition(), home), 0.05f * gone);
  Step(0.5f);
  EXPECT_LT(Distance(card->iconRt->localPosition(), home), 1);
  EXPECT_EQ(ui_->ShopCoin(), coins);
  EXPECT_TRUE(card->shown());
}

TEST_P(UxScreenshotTest, ACartCardSnappedOnTheTrackShowsItsRing) {
  InGameShopCard* card = CardAt(0);
  card->SetView(true,
                std::make_shared<InGameShopCardTypeCartData>(Data::CartCardDataType::AddCart, 15));
  Step(0.3f);
  ASSERT_FALSE(level_->GetAllTracks().empty());
  Track* track = level_->GetAllTracks()[0];
  const engine::Vector2 point = ScreenOf(track->Droppable()->Position());
  const engine::Vector2 finger = card->FingerPointToDropOn(point);
  DragTo(card->IconScreenPoint(), finger);
  Step(0.1f);
  ASSERT_EQ(card->lastSnappedDroppable(), track->Droppable());
  engine::SpriteRenderer* ring = track->Droppable()->marker();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(ring->color.a, 1);
  Save("cart_card_on_track");
  const int carts = static_cast<int>(level_->cartController->GetAllCarts().size());
  Release(finger);
  Step(0.5f);
  EXPECT_FALSE(ring->gameObject()->activeSelf()) << "off once the drag is over";
  EXPECT_EQ(static_cast<int>(level_->cartController->GetAllCarts().size()), carts + 1);
}

// Numbers of the field (here a loud blue one over the Remove button, as a pusher's "+40%" or a
// hit would be) and the fusion's banner stay under the removal question; the dimming around it
// shades the field without blacking it out.
TEST_P(UxScreenshotTest, TheRemovalQuestionCoversNumbersAndBannersOfTheField) {
  const engine::Image before = Save("field_before_question");
  Outpost* outpost = nullptr;
  for (Outpost* o : level_->GetAllOutposts())
    if (o->IsPurchased()) outpost = o;
  ASSERT_NE(outpost, nullptr);
  outpost->AddNewTroopUnit(UNIT_TYPE::NINJA);
  InGameShopCard* card = CardAt(2);
  card->SetView(true, std::make_shared<InGameShopCardTypeUtilityData>(
                          Data::UtilityCardDataType::RemoveUnit, 10));
  level_->ShowOutpostRemoveConfimationUi(card, outpost);
  Step(0.8f);
  ItemRemoveConfirmation* question = level_->itemRemoveConfirmation.get();
  ASSERT_TRUE(question->buttonsInteractable());
  // Between the button's label and its top edge.
  const float unit =
      engine::ui::FindCanvas(question->yesBtn->gameObject())->rootCanvas()->scaleFactor();
  const engine::Vector2 onButton =
      UiScreen(question->yesBtn->transform()) + engine::Vector2(0, 42 * unit);
  engine::FloatingTextStyle loud;
  loud.color = engine::Color(0, 0, 1, 1);
  loud.size = 1.2f;
  loud.rise = 0;
  loud.duration = 5;
  const engine::Vector3 under = ui_->MainCam->ScreenToWorldPoint({onButton.x, onButton.y, 0});
  engine::FloatingText::Spawn(loud, {under.x, under.y, 0}, "88");
  Step(0.1f);
  const engine::Image shot = Save("removal_question_over_numbers");
  // Over the button's face round that point, no pixel of the loud blue.
  auto expectButtonRed = [&](const engine::Image& picture, const std::string& over) {
    int blue = 0;
    for (float dx = -60; dx <= 60; dx += 4)
      for (float dy = -20; dy <= 20; dy += 4) {
        const engine::Color32 c = At(picture, onButton + engine::Vector2(dx, dy) * unit);
        if (c.b > c.r + 60) ++blue;
      }
    EXPECT_EQ(blue, 0) << "the Remove button's face, not " << over << " drawn across it";
    EXPECT_GT(At(picture, onButton).r, 150) << over;
  };
  expectButtonRed(shot, "a number");
  // A corner of the field, away from the question: shaded, yet the grass still reads as green.
  const engine::Vector2 corner{6, static_cast<float>(shot.height) * 0.55f};
  const engine::Color32 dimmed = At(shot, corner), bright = At(before, corner);
  EXPECT_LT(dimmed.g, bright.g);
  EXPECT_GT(dimmed.g, bright.g * 0.3f);
  EXPECT_GT(dimmed.g, dimmed.r + 10);

  // An elite troop's banner right then: under the question too.
  ui_->ShowFusionPanel(UNIT_TYPE::NINJA, engine::Vector3(onButton.x, onButton.y, 0));
  Step(0.8f);
  expectButtonRed(Save("removal_question_over_fusion"), "the fusion");
  question->OnClickNoBtn();
  Step(0.6f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UxScreenshotTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920),
                                           std::make_pair(1080, 2340), std::make_pair(1536, 2048)));

}  // namespace
