// UI particles: where they start and how they fly, their fade and shrink, the pictures kept
// for reuse, playing cycles, stop and clear, the limit, and emitters or pictures destroyed
// while particles fly.
#include "engine/effects/ui_particles.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/effects/effects_test_support.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui::testing::UiScene;

constexpr float kFrame = 1.0f / 60.0f;

struct UiParticlesTest : ::testing::Test {
  UiParticlesTest() {
    testing::LoadGameSprites();
    Random::InitState(11);
    canvas = scene.MakeCanvas("canvas");
    image = UiScene::MakeImage("badge", canvas->transform(), {100, 200}, {80, 40});
    particles = image->gameObject()->AddComponent<UiParticles>();
    // A fixed kind of particle unless a test says otherwise.
    particles->speedMin = particles->speedMax = 100;
    particles->lifetimeMin = particles->lifetimeMax = 1;
    particles->sizeMin = particles->sizeMax = 20;
  }
  // Where particle i's picture sits, in canvas units.
  Vector2 PictureAt(int i) const {
    const Vector3 p =
        canvas->transform()->InverseTransformPoint(particles->ImageOf(i)->transform()->position());
    return {p.x, p.y};
  }
  int ActivePictures() const {
    int n = 0;
    for (ui::Image* i : image->gameObject()->GetComponentsInChildren<ui::Image>(false))
      if (i != image) ++n;
    return n;
  }

  UiScene scene;
  ui::Canvas* canvas = nullptr;
  ui::Image* image = nullptr;
  UiParticles* particles = nullptr;
};

TEST_F(UiParticlesTest, ABurstStartsInsideTheRectangleAndDrawsAboveTheImage) {
  particles->Play(12);
  ASSERT_EQ(particles->particleCount(), 12);
  for (int i = 0; i < 12; ++i) {
    const Vector2 p = particles->particles()[static_cast<size_t>(i)].position;
    EXPECT_GE(p.x, 60);
    EXPECT_LE(p.x, 140);
    EXPECT_GE(p.y, 180);
    EXPECT_LE(p.y, 220);
    EXPECT_NEAR((PictureAt(i) - p).magnitude(), 0, 1e-3f);
    EXPECT_FALSE(particles->ImageOf(i)->raycastTarget);
  }
  // Same canvas, after the image in drawing order.
  const auto order = ui::UiSystem::Get().BuildDrawOrder();
  ASSERT_EQ(order.size(), 1u);
  const auto& g = order[0].graphics;
  const auto at = [&](const ui::Graphic* x) {
    return std::find(g.begin(), g.end(), x) - g.begin();
  };
  for (int i = 0; i < 12; ++i) EXPECT_GT(at(particles->ImageOf(i)), at(image));
}

TEST_F(UiParticlesTest, ParticlesFlyWithSpeedAndGravityInTheCanvasSpace) {
  particles->spread = 0;
  particles->direction = 0;  // to the right
  particles->gravity = 200;
  image->rectTransform()->SetSizeDelta({0, 0});  // a point
  particles->Play(1);
  const Vector2 start = particles->particles()[0].position;
  EXPECT_NEAR(start.x, 100, 1e-3f);
  EXPECT_NEAR(start.y, 200, 1e-3f);
  // The emitter moves away; what was thrown stays in the canvas's space.
  image->rectTransform()->SetAnchoredPosition({-300, -300});
  scene.world.StepFrames(30, kFrame);  // half a second
  const Vector2 p = PictureAt(0);
  const float t = 0.5f;
  EXPECT_NEAR(p.x, 100 + 100 * t, 2);
  EXPECT_NEAR(p.y, 200 - 0.5f * 200 * t * t, 3);
}

TEST_F(UiParticlesTest, FadeAndShrinkOverTheLifeThenThePictureWaitsForReuse) {
  particles->endScale = 0.5f;
  particles->Play(3);
  scene.world.StepFrames(30, kFrame);
  ui::Image* first = particles->ImageOf(0);
  EXPECT_NEAR(first->alpha(), 0.5f, 0.03f);
  EXPECT_NEAR(first->rectTransform()->sizeDelta().x, 15, 0.5f);
  particles->fadeOut = false;
  scene.world.Step(kFrame);
  EXPECT_FLOAT_EQ(first->alpha(), 1);

  scene.world.StepFrames(31, kFrame);
  EXPECT_EQ(particles->particleCount(), 0);
  EXPECT_FALSE(particles->isAlive());
  EXPECT_EQ(ActivePictures(), 0) << "finished pictures are hidden";
  particles->Play(3);
  EXPECT_EQ(particles->picturesMade(), 3) << "and reused";
  EXPECT_EQ(ActivePictures(), 3);
}

TEST_F(UiParticlesTest, AStreamRunsForTheDurationOrLoopsUntilStopped) {
  struct Case {
    bool looping;
    float seconds;
    int expected;
  };
  // 20 a second for a duration of 0.5 s; each lives 1 s.
  const Case cases[] = {{false, 0.75f, 10}, {true, 0.75f, 15}};
  for (const Case& c : cases) {
    particles->Clear();
    particles->rateOverTime = 20;
    particles->duration = 0.5f;
    particles->looping = c.looping;
    particles->Play();
    scene.world.StepSeconds(c.seconds);
    EXPECT_NEAR(particles->particleCount(), c.expected, 1) << c.looping;
    EXPECT_EQ(particles->isPlaying(), c.looping);
    particles->Stop();
  }
  // Stopped: no new ones, those in flight finish; Clear takes them all at once.
  const int flying = particles->particleCount();
  scene.world.StepFrames(3, kFrame);
  EXPECT_LE(particles->particleCount(), flying);
  EXPECT_GT(particles->particleCount(), 0);
  particles->Clear();
  EXPECT_EQ(particles->particleCount(), 0);
  EXPECT_EQ(ActivePictures(), 0);
}

TEST_F(UiParticlesTest, NeverMoreThanTheLimit) {
  particles->maxParticles = 5;
  particles->Play(8);
  particles->Emit(3);
  EXPECT_EQ(particles->particleCount(), 5);
  EXPECT_EQ(particles->picturesMade(), 5);
}

TEST_F(UiParticlesTest, ScaledEmittersKeepParticlesInCanvasUnits) {
  image->transform()->SetLocalScale({2, 2, 1});
  particles->Play(1);
  ui::Image* picture = particles->ImageOf(0);
  const Vector3 canvasScale = canvas->transform()->lossyScale();
  EXPECT_NEAR(picture->transform()->lossyScale().x, canvasScale.x, 1e-5f);
  EXPECT_NEAR(picture->rectTransform()->sizeDelta().x, 20, 1e-3f);
}

TEST_F(UiParticlesTest, DestroyedPicturesEmittersAndHoldersAreSafe) {
  particles->Play(4);
  Destroy(particles->ImageOf(1)->gameObject());
  scene.world.Step(kFrame);
  EXPECT_EQ(particles->particleCount(), 4);
  EXPECT_NE(particles->ImageOf(1), nullptr) << "a lost picture is replaced";
  EXPECT_TRUE(particles->ImageOf(1)->alive());

  // The pictures' holder goes: the next particles bring a new one.
  Destroy(particles->ImageOf(0)->transform()->parent()->gameObject());
  scene.world.Step(kFrame);
  particles->Play(2);
  scene.world.Step(kFrame);
  EXPECT_EQ(particles->particleCount(), 6);
  for (int i = 0; i < 6; ++i) ASSERT_NE(particles->ImageOf(i), nullptr);

  // Removing the component alone takes its pictures with it.
  Destroy(particles);
  scene.world.Step(kFrame);
  EXPECT_EQ(image->transform()->childCount(), 0);

  // The emitter goes mid-flight.
  auto* other = image->gameObject()->AddComponent<UiParticles>();
  other->Play(5);
  Destroy(image->gameObject());
  scene.world.StepSeconds(1);
  EXPECT_EQ(ui::UiSystem::Get().BuildDrawOrder()[0].graphics.size(), 0u);
}

TEST_F(UiParticlesTest, AnUnusableDurationIsReportedAndReplaced) {
  LogCapture log;
  particles->duration = -2;
  particles->rateOverTime = 10;
  particles->Play();
  EXPECT_EQ(log.Count("duration"), 1u);
  scene.world.StepSeconds(1.5f);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_NEAR(particles->particleCount(), 5, 1) << "one second of stream, half of it still alive";
}

}  // namespace
}  // namespace engine
