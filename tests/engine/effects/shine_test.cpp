// The shine band: its crossing, the pause between crossings, stop and restart, clipping to the
// image, hidden images, and images destroyed while it sweeps.
#include "engine/effects/shine.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/effects/effects_test_support.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui::testing::UiScene;

constexpr float kFrame = 1.0f / 60.0f;

// The image is 300 wide and centred, so its edges are at x -150 and 150. A crossing of 0.5 s and a
// pause of 1 s make a cycle of 1.5 s, which the times in the tests are worked out from.
struct ShineTest : ::testing::Test {
  ShineTest() {
    testing::LoadGameSprites();
    canvas = scene.MakeCanvas("canvas");
    image = UiScene::MakeImage("button", canvas->transform(), {0, 0}, {300, 120});
    shine = image->gameObject()->AddComponent<Shine>();
    shine->duration = 0.5f;
    shine->delay = 1;
  }
  // Centre of the band along x, in the image's own units.
  float BandX() const { return shine->band()->rectTransform()->anchoredPosition().x; }
  // Whether any corner of the band lies inside the image's rectangle.
  bool BandOverlapsImage() const {
    const Rect r = image->rectTransform()->rect();
    // The band is tilted, so each world corner is brought back into the image's space. Only x
    // matters, because the band travels sideways and is taller than the image.
    for (const Vector3& c : shine->band()->rectTransform()->GetWorldCorners()) {
      const Vector3 local = image->transform()->InverseTransformPoint(c);
      if (local.x > r.xMin() && local.x < r.xMax()) return true;
    }
    return false;
  }

  UiScene scene;
  ui::Canvas* canvas = nullptr;
  ui::Image* image = nullptr;
  Shine* shine = nullptr;
};

TEST_F(ShineTest, CrossesFromOutsideLeftToOutsideRightThenWaitsAndCrossesAgain) {
  shine->Play();
  ASSERT_NE(shine->band(), nullptr);
  EXPECT_TRUE(shine->isPlaying());
  EXPECT_FALSE(BandOverlapsImage()) << "starts out of sight";
  const float startX = BandX();
  // The image's left edge is at -150, so the band's centre has to start beyond it for the whole
  // band to be hidden.
  EXPECT_LT(startX, -150);

  scene.world.StepSeconds(0.25f);
  EXPECT_NEAR(shine->sweepProgress(), 0.5f, 0.05f);
  // The band covers more than 300 units in 0.5 s, over 10 units a frame, so 20 allows for being a
  // frame or so off the middle.
  EXPECT_NEAR(BandX(), 0, 20);
  EXPECT_TRUE(BandOverlapsImage());

  scene.world.StepSeconds(0.3f);  // 0.55 s: across, now waiting
  EXPECT_FLOAT_EQ(shine->sweepProgress(), 1);
  EXPECT_NEAR(BandX(), -startX, 1e-3f);
  EXPECT_FALSE(BandOverlapsImage());
  scene.world.StepSeconds(0.8f);  // 1.35 s: still waiting
  EXPECT_FLOAT_EQ(shine->sweepProgress(), 1);

  // The second crossing starts at 0.5 + 1 = 1.5 s, so at 1.7 s it should be near 0.2 / 0.5 = 0.4.
  scene.world.StepSeconds(0.35f);  // 1.7 s: 0.2 s into the second crossing
  EXPECT_GT(shine->sweepProgress(), 0.1f);
  EXPECT_LT(shine->sweepProgress(), 0.6f);
}

TEST_F(ShineTest, TheBandIsClippedToTheImageAndTakesNoTaps) {
  shine->width = 50;
  shine->color = Color::FromBytes(255, 240, 200, 150);
  shine->Play();
  ui::Image* band = shine->band();
  // The mask sits on an object between the image and the band, so only the band is clipped and the
  // image's other children are left alone.
  EXPECT_NE(band->transform()->parent()->GetComponent<ui::RectMask2D>(), nullptr);
  EXPECT_EQ(band->rectTransform()->sizeDelta().x, 50);
  EXPECT_GT(band->rectTransform()->sizeDelta().y, 120) << "tilted, it still spans the height";
  EXPECT_EQ(band->spriteName(), "shine");
  EXPECT_EQ(band->color(), shine->color);
  EXPECT_FALSE(band->raycastTarget);
  // The clip is the image's own rectangle on screen.
  const auto clip = ui::ClipFor(band->gameObject(), nullptr);
  ASSERT_TRUE(clip.has_value());
  const auto corners = image->rectTransform()->GetWorldCorners();
  const Vector2 bl = ui::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
  EXPECT_NEAR(clip->x, bl.x, 1);
  EXPECT_NEAR(clip->y, bl.y, 1);
  // A tap on the image still reaches the image.
  scene.world.StepSeconds(0.25f);
  const auto hits = ui::UiSystem::Get().RaycastAll(
      ui::RectTransformUtility::WorldToScreenPoint(nullptr, image->transform()->position()));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().graphic.get(), image);
}

TEST_F(ShineTest, StopHidesAndResetsAndPlayStartsFromTheBeginning) {
  shine->Play();
  scene.world.StepSeconds(0.3f);
  shine->Stop();
  EXPECT_FALSE(shine->isPlaying());
  EXPECT_FALSE(shine->band()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(shine->sweepProgress(), 0);
  EXPECT_FALSE(Tween::IsTweening(shine));
  // Two seconds is longer than a full cycle, so a sweep still running, or one waiting out its
  // pause, would show itself.
  scene.world.StepSeconds(2);
  EXPECT_FLOAT_EQ(shine->sweepProgress(), 0);

  // Playing twice restarts rather than stacking two sweeps.
  shine->Play();
  scene.world.StepSeconds(0.2f);
  shine->Play();
  EXPECT_FLOAT_EQ(shine->sweepProgress(), 0);
  EXPECT_TRUE(shine->band()->gameObject()->activeSelf());
  scene.world.StepSeconds(0.1f);
  // The restarted sweep is at about 0.1 / 0.5 = 0.2. The first one, had it kept going, would be at
  // 0.3 / 0.5 = 0.6.
  EXPECT_LT(shine->sweepProgress(), 0.4f);
  EXPECT_EQ(image->transform()->childCount(), 1) << "one band, however often it plays";
}

TEST_F(ShineTest, AHiddenImageStartsItsCrossingAfreshWhenShown) {
  shine->Play();
  scene.world.StepSeconds(0.3f);
  image->gameObject()->SetActive(false);
  scene.world.StepSeconds(1);
  // Hiding drops the position but not the wish to play, so showing the image begins a new crossing
  // from the left instead of resuming at the old place.
  image->gameObject()->SetActive(true);
  EXPECT_TRUE(shine->isPlaying());
  EXPECT_FLOAT_EQ(shine->sweepProgress(), 0);
  scene.world.StepSeconds(0.25f);
  EXPECT_NEAR(shine->sweepProgress(), 0.5f, 0.05f);

  // Played while hidden: it sweeps once shown.
  shine->Stop();
  image->gameObject()->SetActive(false);
  // Playing on an inactive object is remembered, but the sweep does not advance until the image is
  // shown.
  shine->Play();
  scene.world.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(shine->sweepProgress(), 0);
  image->gameObject()->SetActive(true);
  scene.world.StepSeconds(0.25f);
  EXPECT_GT(shine->sweepProgress(), 0.3f);
}

TEST_F(ShineTest, DestroyingTheImageOrTheBandMidSweepIsSafe) {
  shine->Play();
  scene.world.StepSeconds(0.2f);
  Destroy(shine->band()->gameObject());
  // The sweep goes on for 0.2 s with its band gone and has to cope with that.
  scene.world.StepSeconds(0.2f);
  shine->Play();  // a new band is made, in the same clipping frame
  ASSERT_NE(shine->band(), nullptr);
  EXPECT_EQ(image->transform()->childCount(), 1);
  scene.world.StepSeconds(0.2f);
  EXPECT_GT(shine->sweepProgress(), 0);

  Destroy(image->gameObject());
  scene.world.StepSeconds(2);
  // KillAll returns how many tweens it ended, so zero means the looping sweep went with its image.
  EXPECT_EQ(Tween::KillAll(), 0) << "nothing left sweeping";
}

TEST_F(ShineTest, UnusableTimesAreReportedAndReplaced) {
  LogCapture log;
  // The values are checked when Play is called, not when they are set, so the capture has to be
  // open before that call.
  shine->duration = 0;
  shine->delay = -1;
  shine->Play();
  EXPECT_EQ(log.Count("duration"), 1u);
  EXPECT_EQ(log.Count("delay"), 1u);
  scene.world.StepSeconds(0.3f);
  EXPECT_NEAR(shine->sweepProgress(), 0.5f, 0.05f) << "half way on the default 0.6 s";
  scene.world.StepSeconds(0.35f);
  // At 0.65 s the second crossing is 0.05 s old, about 0.08 of the way. With any real pause the
  // progress would still read 1.
  EXPECT_LT(shine->sweepProgress(), 0.2f) << "no pause: straight into the next crossing";
}

}  // namespace
}  // namespace engine
