// With the shop open, the whole field lies between the battle's top rows and the shop panel
// on phone, tall phone and tablet screens: every drop target, the fence with the health bar
// under it and the marks of the coming enemies, with none of it under the interface.
#include <algorithm>

#include "battle/level/level_layout.h"
#include "battle/shop/shop_ui_builder.h"
#include "battle/supply/cart_controller.h"
#include "battle/ui/dynamic_camera.h"
#include "battle/waves/enemy_spawner.h"
#include "engine/tween/tween.h"
#include "shop_scene_fixture.h"

namespace {

class ShopFramingTest : public ShopSceneFixture,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ShopFramingTest, TheOpenShopShowsTheWholeFieldBetweenTopRowsAndPanel) {
  const auto [width, height] = GetParam();
  OpenBattle(width, height, /*draw=*/false);
  WaitForShop();
  ASSERT_FALSE(engine::Tween::IsTweening(ui_->MainCam->transform()));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Pixels per interface unit on this screen (the reference height, or its width on 9:19.5).
  const float unit =
      engine::ui::FindCanvas(shop_->panelBgT->gameObject())->rootCanvas()->scaleFactor();
  EXPECT_FLOAT_EQ(unit, std::min(w / 1080, h / 1920));
  const float panelTop = ShopUi::PanelTop() * unit;
  const float rowsBottom = h - DynamicCamera::kHudTopReserve * unit;
  const std::string where = std::to_string(width) + "x" + std::to_string(height);
  auto expectInBand = [&](engine::Vector3 world, const std::string& what) {
    const engine::Vector2 p = ScreenOf(world);
    EXPECT_GE(p.x, 0) << what << " at " << where;
    EXPECT_LE(p.x, w) << what << " at " << where;
    EXPECT_GT(p.y, panelTop) << what << " under the shop panel at " << where;
    EXPECT_LT(p.y, rowsBottom) << what << " under the top rows at " << where;
  };
  for (Outpost* o : level_->GetAllOutposts()) expectInBand(o->transform()->position(), o->name());
  for (Track* t : level_->GetAllTracks()) expectInBand(t->Droppable()->Position(), t->name());
  for (Cart* c : level_->cartController->GetAllCarts())
    expectInBand(c->transform()->position(), c->name());
  const LevelLayout layout = LoadShippedLevelLayouts().at(0);
  for (engine::Vector2 p : layout.fenceOutline) {
    expectInBand({p.x, p.y, 0}, "fence");
    expectInBand({p.x, p.y - 0.3f, 0}, "fence health bar");
  }
  ASSERT_NE(EnemySpawner::Get(), nullptr);
  engine::Transform* marks = EnemySpawner::Get()->waveAreaMarkHolderT.get();
  ASSERT_NE(marks, nullptr);
  int shownMarks = 0;
  for (int i = 0; i < marks->childCount(); ++i) {
    engine::Transform* mark = marks->GetChild(i);
    if (!mark->gameObject()->activeInHierarchy()) continue;
    ++shownMarks;
    for (float dy : {-0.3f, 0.3f})
      expectInBand(mark->position() + engine::Vector3(0, dy, 0), "enemy mark");
  }
  EXPECT_GT(shownMarks, 0);
}

// 9:16, 9:19.5 and 3:4, at phone and tablet resolutions.
INSTANTIATE_TEST_SUITE_P(Sizes, ShopFramingTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920),
                                           std::make_pair(1080, 2340), std::make_pair(1536, 2048),
                                           std::make_pair(768, 1024)));

// The framing itself: the area fills the band's height or the screen's width, whichever comes
// first, centred in the band; a minimum size is kept.
TEST(ShopFramingMath, AnAreaIsFittedAndCentredInTheBand) {
  struct Case {
    engine::Rect area;
    engine::Vector2 screen;
    float top, bottom, minSize;
  };
  const Case cases[] = {
      {{-2.3f, -2.9f, 4.6f, 8.4f}, {1080, 1920}, 300, 816, 0},  // tall area: the band decides
      {{-4, 0, 8, 1}, {1080, 1920}, 300, 816, 0},               // wide area: the width decides
      {{-2.3f, -2.9f, 4.6f, 8.4f}, {1536, 2048}, 320, 870, 0},
      {{0, 0, 1, 1}, {540, 960}, 150, 400, 6},  // small area: the minimum size holds
  };
  for (const Case& c : cases) {
    const DynamicCamera::Framing f =
        DynamicCamera::FrameBetween(c.area, c.screen, c.top, c.bottom, c.minSize);
    const float ppu = c.screen.y / (2 * f.size);
    auto screenY = [&](float y) { return c.screen.y / 2 + (y - f.position.y) * ppu; };
    auto screenX = [&](float x) { return c.screen.x / 2 + (x - f.position.x) * ppu; };
    const float low = screenY(c.area.y), high = screenY(c.area.y + c.area.height);
    EXPECT_GE(low, c.bottom - 0.5f);
    EXPECT_LE(high, c.screen.y - c.top + 0.5f);
    EXPECT_NEAR((low + high) / 2, c.bottom + (c.screen.y - c.top - c.bottom) / 2, 0.5f);
    EXPECT_GE(screenX(c.area.x), -0.5f);
    EXPECT_LE(screenX(c.area.x + c.area.width), c.screen.x + 0.5f);
    EXPECT_GE(f.size, c.minSize);
    const bool fillsHeight = high - low > c.screen.y - c.top - c.bottom - 1;
    const bool fillsWidth =
        screenX(c.area.x + c.area.width) - screenX(c.area.x) > c.screen.x * 0.9f;
    EXPECT_TRUE(fillsHeight || fillsWidth || f.size == c.minSize) << "no larger than it needs";
  }
}

}  // namespace
