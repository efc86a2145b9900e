// Pictures the game would otherwise draw at start come baked: the blocker with its hole is
// the very picture the screen pointer overlay draws when the sprite table has none.
#include <gtest/gtest.h>

#include "core/ui/ui_builders.h"
#include "engine/bake/baked_content.h"
#include "engine/base/application.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_library.h"

namespace {

TEST(BakedSprites, TheBlockerHoleIsThePictureTheOverlayWouldDraw) {
  const std::string dir =
      engine::FindBaked(engine::BakedPart::Sprites, engine::Application::contentPath());
  ASSERT_FALSE(dir.empty()) << "the build bakes the sprites";
  engine::SpriteAtlasLoad load;
  ASSERT_TRUE(load.Start(dir));
  load.Wait();
  ASSERT_TRUE(load.sprites().contains("blocker_hole"));
  const engine::Sprite& baked = *load.sprites().at("blocker_hole");

  ASSERT_EQ(engine::SpriteLibrary::Shared().Find("blocker_hole"), nullptr);
  const auto drawn = BlockerHoleSprite();  // drawn now: the shared library has no such sprite
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(baked.width(), drawn->width());
  EXPECT_EQ(baked.height(), drawn->height());
  EXPECT_FLOAT_EQ(baked.pixelsPerUnit, drawn->pixelsPerUnit);
  EXPECT_EQ(baked.pivot.x, drawn->pivot.x);
  EXPECT_TRUE(baked.image->rgba == drawn->image->rgba) << "the baked pixels differ";
}

}  // namespace
