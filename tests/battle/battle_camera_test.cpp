// The battle camera's size per screen shape, where it looks at each shipped level, and world
// labels that tilt toward it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/level/level_layout.h"
#include "battle/ui/dynamic_camera.h"
#include "battle/ui/ui_look_at_camera.h"
#include "engine/base/application.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace {

struct Screen {
  int width, height;
  float size;
};
// Phones, a tall phone, tablets, and a landscape window (the long side over the short one).
constexpr Screen kScreens[] = {{1080, 1920, 6},    {540, 960, 6},     {1080, 2340, 7.3125f},
                               {1536, 2048, 4.5f}, {768, 1024, 4.5f}, {1920, 1080, 6}};

class BattleCameraTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Application::SetScreenSize(540, 960); }
  engine::World world_;
};

TEST_F(BattleCameraTest, SizeTableByScreenShapeSetOnceAtStart) {
  for (const Screen& s : kScreens) {
    EXPECT_FLOAT_EQ(DynamicCamera::SizeForRatio(static_cast<float>(std::max(s.width, s.height)) /
                                                static_cast<float>(std::min(s.width, s.height))),
                    s.size)
        << s.width << "x" << s.height;
  }
  engine::Application::SetScreenSize(1080, 2340);
  auto* go = engine::GameObject::Create("Main Camera");
  auto* cam = go->AddComponent<engine::Camera>();
  auto* dynamic = go->AddComponent<DynamicCamera>();
  world_.StepFrames(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.3125f);
  EXPECT_FLOAT_EQ(dynamic->screenRatio, 2340.0f / 1080);
  // Nothing changes it later, not even a new screen shape.
  engine::Application::SetScreenSize(1536, 2048);
  world_.StepFrames(3);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.3125f);
}

// On every screen shape, each shipped level shows its whole fence, the health bar under it and
// its spawn areas: nothing of the field is cut off.
TEST_F(BattleCameraTest, EveryShippedLevelShowsItsFieldOnPhonesAndTablets) {
  const std::vector<LevelLayout> layouts = LoadShippedLevelLayouts();
  ASSERT_FALSE(layouts.empty());
  for (const Screen& s : kScreens) {
    if (s.width > s.height) continue;  // the game runs in portrait
    const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    for (const LevelLayout& l : layouts) {
      const engine::Vector3 at = DynamicCamera::FramePosition(l.view, s.size);
      const float left = at.x - s.size * aspect, right = at.x + s.size * aspect;
      const float bottom = at.y - s.size, top = at.y + s.size;
      const std::string where =
          l.name + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
      ASSERT_FALSE(l.fenceOutline.empty()) << where;
      for (engine::Vector2 p : l.fenceOutline) {
        EXPECT_GE(p.x, left) << where;
        EXPECT_LE(p.x, right) << where;
        // Room for the fence's health bar below it.
        EXPECT_GE(p.y - 0.3f, bottom) << where;
        EXPECT_LE(p.y, top) << where;
      }
      for (const engine::Rect& a : l.spawnAreas) {
        EXPECT_GE(a.x, left) << where;
        EXPECT_LE(a.x + a.width, right) << where;
        EXPECT_LE(a.y + a.height, top) << where;
      }
    }
  }
}

TEST_F(BattleCameraTest, AViewTallerThanTheCameraKeepsItsBottom) {
  const engine::Rect view{-2.3f, -3.15f, 4.6f, 9.45f};
  engine::Vector3 fits = DynamicCamera::FramePosition(view, 6);
  EXPECT_FLOAT_EQ(fits.x, 0);
  EXPECT_FLOAT_EQ(fits.y, -3.15f + 9.45f / 2);
  engine::Vector3 tall = DynamicCamera::FramePosition(view, 4.5f);
  EXPECT_FLOAT_EQ(tall.y, -3.15f + 4.5f);
  EXPECT_LT(tall.z, 0) << "in front of the field";
}

TEST_F(BattleCameraTest, LabelsTiltAboutTheirXAxisOnlyTowardTheCamera) {
  struct Case {
    engine::Vector3 camera, label;
  };
  for (Case c : {Case{{0, 0, -10}, {3, 4, 0}}, Case{{1, 2, -10}, {-5, -3, 0}},
                 Case{{0, 0, -10}, {7, 0, 0}}}) {
    const engine::Quaternion q = UILookAtCamera::FacingRotation(c.camera, c.label);
    engine::Vector3 d = c.label - c.camera;
    const engine::Vector3 want = engine::Vector3(0, d.y, d.z).normalized();
    const engine::Vector3 forward = q * engine::Vector3(0, 0, 1);
    const engine::Vector3 right = q * engine::Vector3(1, 0, 0);
    EXPECT_NEAR(forward.x, want.x, 1e-5f);
    EXPECT_NEAR(forward.y, want.y, 1e-5f);
    EXPECT_NEAR(forward.z, want.z, 1e-5f);
    EXPECT_NEAR(right.x, 1, 1e-5f) << "never turns sideways";
  }
  // On top of the camera, or straight above it: no tilt.
  EXPECT_EQ(UILookAtCamera::FacingRotation({1, 1, 1}, {1, 1, 1}), engine::Quaternion::identity());
}

TEST_F(BattleCameraTest, ALabelFollowsTheCameraAfterEachFrameUntilToldToStop) {
  auto* camObj = engine::GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<engine::Camera>();
  camObj->transform()->SetPosition({0, 0, -10});
  auto* label = engine::GameObject::Create("Label");
  label->transform()->SetPosition({0, 10, 0});
  auto* look = label->AddComponent<UILookAtCamera>();
  world_.StepFrames(1);
  EXPECT_EQ(look->cam.get(), camObj->GetComponent<engine::Camera>());
  EXPECT_NEAR((label->transform()->rotation() * engine::Vector3(0, 0, 1)).y, std::sqrt(0.5f),
              1e-5f);

  camObj->transform()->SetPosition({0, 10, -10});  // now straight in front
  world_.StepFrames(1);
  EXPECT_NEAR((label->transform()->rotation() * engine::Vector3(0, 0, 1)).z, 1, 1e-5f);

  look->canLookContanstly = false;
  camObj->transform()->SetPosition({0, 20, -10});
  world_.StepFrames(1);
  EXPECT_NEAR((label->transform()->rotation() * engine::Vector3(0, 0, 1)).z, 1, 1e-5f);
}

}  // namespace
