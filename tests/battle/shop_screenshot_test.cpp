// Pictures of the shop over the whole battle scene at phone and tablet sizes, for a person to
// look at: the shop open with its three cards, the missing-item warning, and a troop card held
// over the outpost it would go to, which glows.
#include <filesystem>

#include "battle/shop/droppable.h"
#include "battle/shop/missing_item_warning_popup.h"
#include "engine/render/png_io.h"
#include "shop_scene_fixture.h"
#include "tests/fixtures/screenshot_file.h"

namespace {

class ShopScreenshotTest : public ShopSceneFixture,
                           public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void Save(const std::string& what) {
    const auto [width, height] = GetParam();
    world_->Step(1.0f / 60);
    ASSERT_TRUE(SaveScreenshotFile(what, width, height));
  }
};

TEST_P(ShopScreenshotTest, OpenShopWarningAndADraggedCard) {
  const auto [width, height] = GetParam();
  OpenBattle(width, height, /*draw=*/true);
  WaitForShop();
  ui_->AddShopCoin(40);
  Step(0.6f);
  ASSERT_EQ(shop_->Cards().size(), 3u);
  Save("shop_open");

  // No troop on the field yet: Fight asks first.
  Tap(ScreenOf(shop_->fightButton.get()));
  Step(0.6f);
  EXPECT_EQ(ui_->missingItemWarningPopup->missingItemText->text(), "You need at least one Troop.");
  Save("shop_missing_item");
  Tap(ScreenOf(ui_->missingItemWarningPopup->closeButton.get()));
  Step(0.6f);
  EXPECT_TRUE(shop_->isOpen());

  // The first card of the first shop is a troop card; held over a bought outpost, it glows.
  InGameShopCard* card = CardAt(0);
  ASSERT_EQ(card->CardData->CardType, IN_GAME_SHOP_CARD_TYPE::UNIT_CARD);
  Outpost* target = nullptr;
  for (Outpost* o : level_->GetAllOutposts())
    if (o->IsPurchased()) target = o;
  ASSERT_NE(target, nullptr);
  engine::Vector2 over = ScreenOf(target);
  // Held just above the outpost, within reach, so its steady glow shows under the icon.
  over.y += 0.03f * static_cast<float>(height);
  DragTo(ScreenOf(card->iconRt.get()), over);
  Step(0.3f);
  EXPECT_EQ(card->lastSnappedDroppable(), target->Droppable());
  Save("shop_drag");
  Release(over);
  Step(0.5f);
  EXPECT_TRUE(target->IsAnyTroopAssigned());

  // The faces of the other kinds: a cart card, a pusher card and a removal card.
  using Data = InGameShopCardTypeData;
  CardAt(0)->SetView(
      true, std::make_shared<InGameShopCardTypeCartData>(Data::CartCardDataType::AddCart, 15));
  CardAt(1)->SetView(true, std::make_shared<InGameShopCardTypeCartData>(
                               Data::CartCardDataType::AddCartPusher, 10));
  CardAt(2)->SetView(true, std::make_shared<InGameShopCardTypeUtilityData>(
                               Data::UtilityCardDataType::RemoveUnit, 10));
  Step(0.4f);
  Save("shop_card_kinds");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopScreenshotTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(768, 1024),
                                           std::make_pair(1080, 1920), std::make_pair(1536, 2048)));

}  // namespace
