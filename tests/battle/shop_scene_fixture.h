#pragma once
// The whole battle scene of world 0 with the shop as a player meets it (it never closes by
// itself), and a finger: taps and drags at screen points, a frame per step.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "battle/shop/card_priority.h"
#include "battle/shop/in_game_shop.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/ui/battle_scene.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle_fixture.h"
#include "engine/base/random.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"

class ShopSceneFixture : public BattleFixture {
 protected:
  // Builds the scene at that screen size; with `draw` the frames are painted (pictures).
  void OpenBattle(int width, int height, bool draw) {
    if (draw) {
      engine::TextSystem::Init();
      engine::SpriteLibrary::SetGlyphBaker([](std::string_view glyph, int px) {
        return engine::RenderEmoji(std::string(glyph), px);
      });
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
      backend_ = engine::SdlRenderBackend::CreateHeadless(width, height);
      ASSERT_NE(backend_, nullptr);
      engine::RenderSystem::Get().SetBackend(backend_.get());
    }
    engine::Application::SetScreenSize(width, height);
    engine::Random::InitState(5);
    GameManager::LoadedWorldInd = 0;
    BuildBattleScene();
    world_->StepFrames(3);
    ui_ = GameplayUiController::Current();
    ASSERT_NE(ui_, nullptr);
    level_ = ui_->levelController();
    ASSERT_NE(level_, nullptr);
    shop_ = level_->inGameShop.get();
    ASSERT_NE(shop_, nullptr);
    ASSERT_LT(shop_->autoCloseAfter, 0);
  }
  void TearDown() override {
    engine::RenderSystem::Get().SetBackend(nullptr);
    BattleFixture::TearDown();
  }
  // The first wave opens the shop; the cards pop in and the carts park.
  void WaitForShop() {
    Step(0.6f);
    ASSERT_TRUE(shop_->isOpen());
    Step(2.5f);
  }

  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    return engine::ui::RectTransformUtility::WorldToScreenPoint(ui_->MainCam.get(), world);
  }
  engine::Vector2 ScreenOf(const engine::Component* c) const {
    return ScreenOf(c->transform()->position());
  }
  void Touch(engine::Vector2 at, engine::TouchPhase phase) {
    engine::Touch t;
    t.position = at;
    t.phase = phase;
    engine::ui::EventSystem::Get().ProcessTouches({&t, 1});
    world_->Step(1.0f / 60);
  }
  void Tap(engine::Vector2 at) {
    Touch(at, engine::TouchPhase::Began);
    Touch(at, engine::TouchPhase::Ended);
  }
  // Presses at `from` and moves in steps to `to`, still held.
  void DragTo(engine::Vector2 from, engine::Vector2 to, int steps = 8) {
    Touch(from, engine::TouchPhase::Began);
    for (int i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      Touch({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k},
            engine::TouchPhase::Moved);
    }
  }
  void Release(engine::Vector2 at) { Touch(at, engine::TouchPhase::Ended); }
  // A whole drag and release; the finger ends 20 units below where the icon is held.
  void DropAt(InGameShopCard* card, engine::Vector2 target) {
    const engine::Vector2 from = ScreenOf(card->iconRt.get());
    DragTo(from, target);
    Release(target);
  }
  InGameShopCard* CardAt(int i) const { return shop_->Cards().at(static_cast<size_t>(i)); }

  std::unique_ptr<engine::SdlRenderBackend> backend_;
  GameplayUiController* ui_ = nullptr;
  InGameShop* shop_ = nullptr;
};

// A battle drawn at the (width, height) of the test's parameter, painted only for its pictures
// (the software renderer at tablet size is slow).
class ShopPictureFixture : public ShopSceneFixture,
                           public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    ShopSceneFixture::SetUp();
    const auto [width, height] = GetParam();
    OpenBattle(width, height, /*draw=*/true);
    engine::RenderSystem::Get().SetDrawOnlyForScreenshots(true);
  }
};
