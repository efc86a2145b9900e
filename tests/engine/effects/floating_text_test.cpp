// Floating texts: the climb and fade over their life on game time, the shared layer that
// reuses finished labels, labels kept by a pool of their own, and labels or canvases
// destroyed while in flight.
#include "engine/effects/floating_text.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/effects/floating_text_layer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui::testing::UiScene;

constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a fresh fixture, so the clock and the layer's counts can be checked from zero,
// and a test may change its style without touching the others.
struct FloatingTextTest : ::testing::Test {
  UiScene scene{540, 960};
  FloatingTextStyle style;  // 0.8 s, rising 1, fading after 35%
};

TEST_F(FloatingTextTest, RisesAndFadesOverItsLifeThenWaitsToBeReused) {
  FloatingText* label = FloatingText::Spawn(style, {2, 3, 0}, 125);
  EXPECT_EQ(label->label()->text(), "125");
  EXPECT_EQ(label->transform()->position(), (Vector3{2, 3, 0}));
  EXPECT_FLOAT_EQ(label->label()->alpha(), 1);

  float lastY = 3, lastAlpha = 1;
  bool fadedBeforeEnd = false;
  while (label->isShowing()) {
    scene.world.Step(kFrame);
    // The step that ends the life also hides the label, so the in-flight checks must not run on
    // it.
    if (!label->isShowing()) break;
    const Vector3 p = label->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_GE(p.y, lastY);
    EXPECT_LE(label->label()->alpha(), lastAlpha);
    // The margin of 0.02 is about one frame of the 0.8 s life (0.0167 / 0.8), which keeps the
    // check off the exact moment the fade begins.
    if (label->progress() < style.fadeStart - 0.02f) {
      EXPECT_FLOAT_EQ(label->label()->alpha(), 1);
    }
    // An even fade from 0.35 to 1 would leave (1 - 0.7) / 0.65, about 0.46, at this point, so 0.6
    // leaves some room while still catching a label that only vanishes at the end.
    if (label->progress() > 0.7f && label->label()->alpha() < 0.6f) fadedBeforeEnd = true;
    lastY = p.y;
    lastAlpha = label->label()->alpha();
    // This bounds the loop: a label that never finished would otherwise hang the test.
    ASSERT_LT(Time::time(), 2.0f) << "never finished";
  }
  EXPECT_TRUE(fadedBeforeEnd);
  EXPECT_NEAR(Time::time(), style.duration, 2 * kFrame);
  EXPECT_NEAR(label->transform()->position().y, 4, 1e-4f);
  EXPECT_FLOAT_EQ(label->label()->alpha(), 0);

  // Finished: hidden on the layer, and the next number takes the same label.
  FloatingTextLayer& layer = FloatingTextLayer::Get();
  EXPECT_TRUE(label->alive());
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_EQ(layer.idleCount(), 1u);
  // The label was left at alpha 0 and inactive, so reuse has to undo both, as the next checks
  // confirm.
  FloatingText* next = FloatingText::Spawn(style, {0, 0, 0}, "+40%");
  EXPECT_EQ(next, label);
  EXPECT_TRUE(next->gameObject()->activeSelf());
  EXPECT_EQ(next->label()->text(), "+40%");
  EXPECT_FLOAT_EQ(next->label()->alpha(), 1);
  EXPECT_EQ(layer.labelsMade(), 1);
}

TEST_F(FloatingTextTest, ManyAtOnceEachGetTheirOwnLabelOnOneCanvas) {
  std::vector<FloatingText*> labels;
  // No time passes between these spawns, so no label is idle yet and each number needs a new one.
  for (int i = 0; i < 20; ++i) labels.push_back(FloatingText::Spawn(style, {0, 0, 0}, i));
  FloatingTextLayer& layer = FloatingTextLayer::Get();
  EXPECT_EQ(layer.labelsMade(), 20);
  for (FloatingText* l : labels) EXPECT_EQ(ui::FindCanvas(l->gameObject()), layer.canvas());
  EXPECT_EQ(layer.canvas()->renderMode, ui::RenderMode::WorldSpace);
  scene.world.StepSeconds(1);
  EXPECT_EQ(layer.idleCount(), 20u);
  for (int i = 0; i < 20; ++i) FloatingText::Spawn(style, {0, 0, 0}, i);
  EXPECT_EQ(layer.labelsMade(), 20) << "finished labels are reused";
}

TEST_F(FloatingTextTest, LettersAreTheStyleSizeInWorldUnits) {
  style.size = 0.8f;
  FloatingText* label = FloatingText::Spawn(style, {0, 0, 0}, 7);
  // The letter size comes from the font size and the transform's scale together, so only their
  // product is compared with the style.
  const float worldLetter = label->label()->fontSize() * label->transform()->lossyScale().y;
  EXPECT_NEAR(worldLetter, 0.8f, 1e-5f);
  // The box fits the letters rather than a fixed wide strip.
  const Rect r = ui::GetRectTransform(label)->rect();
  EXPECT_GE(r.width, label->label()->preferredWidth());
  EXPECT_LT(r.width, label->label()->fontSize() * 3);
}

TEST_F(FloatingTextTest, RunsOnGameTimeSoAPausedGameHoldsIt) {
  FloatingText* label = FloatingText::Spawn(style, {0, 0, 0}, 5);
  // Six frames are 0.1 s, an eighth of the life, so the label is clearly under way before the
  // pause.
  scene.world.StepFrames(6, kFrame);
  const float held = label->progress();
  EXPECT_GT(held, 0);
  Time::SetTimeScale(0);
  // Two seconds would outlast the whole life if the label ran on unscaled time.
  scene.world.StepSeconds(2);
  EXPECT_FLOAT_EQ(label->progress(), held);
  Time::SetTimeScale(1);
  scene.world.StepSeconds(1);
  EXPECT_FALSE(label->isShowing());
}

TEST_F(FloatingTextTest, OwnLabelsGoToTheirHookOrAreDestroyed) {
  // A label outside the shared layer, as a template the game keeps in its own pool.
  ui::Canvas* canvas = scene.MakeCanvas("world", 0, ui::RenderMode::WorldSpace);
  // These labels hang under the test's own canvas and never pass through Spawn, so the shared
  // layer does not take them back.
  auto make = [&] {
    return GameObject::CreateWith<ui::RectTransform>("number", canvas->transform())
        ->AddComponent<FloatingText>();
  };
  FloatingText* pooled = make();
  int returned = 0;
  // With a hook set, the label stays alive when it finishes and the hook's owner decides what
  // happens next. Without one, as with plain, it destroys itself and the Ref reads as empty.
  pooled->onFinished = [&](FloatingText& f) {
    EXPECT_EQ(&f, pooled);
    ++returned;
  };
  Ref<FloatingText> plain = make();
  pooled->Show("12", {1, 1, 0}, style);
  plain->Show("3", {1, 1, 0}, style);
  scene.world.StepSeconds(1);
  EXPECT_EQ(returned, 1);
  EXPECT_TRUE(pooled->alive());
  EXPECT_FALSE(plain);

  // Showing again restarts the life; finishing early hands it back once.
  pooled->Show("15", {0, 0, 0}, style);
  scene.world.StepFrames(10, kFrame);
  // The label is only 10 frames into its life here. The cut-off showing does not reach the hook,
  // so the count goes from 1 to 2 rather than 3.
  pooled->Show("16", {0, 5, 0}, style);
  EXPECT_FLOAT_EQ(pooled->progress(), 0);
  EXPECT_EQ(pooled->transform()->position(), (Vector3{0, 5, 0}));
  pooled->Finish();
  EXPECT_EQ(returned, 2);
  // A whole life passes to show that the tween stopped by Finish does not call the hook again
  // later.
  scene.world.StepSeconds(1);
  EXPECT_EQ(returned, 2);
}

TEST_F(FloatingTextTest, DestroyedLabelsAndCanvasAreSafeAndMadeAgain) {
  FloatingText* a = FloatingText::Spawn(style, {0, 0, 0}, 1);
  // This one is held by a Ref because it is tested after other objects are destroyed, while the
  // plain pointer is not used again after its Destroy.
  Ref<FloatingText> b = FloatingText::Spawn(style, {0, 0, 0}, 2);
  Destroy(a->gameObject());
  scene.world.StepSeconds(1);  // a's tween ends quietly with it; b goes idle
  ASSERT_TRUE(b);
  Destroy(b->gameObject());  // destroyed while idle
  scene.world.Step(kFrame);
  FloatingTextLayer& layer = FloatingTextLayer::Get();
  EXPECT_EQ(layer.idleCount(), 0u);
  FloatingText* c = FloatingText::Spawn(style, {0, 0, 0}, 3);
  EXPECT_TRUE(c->isShowing());
  // The count is of labels ever made, so the two destroyed ones still count beside the new one.
  EXPECT_EQ(layer.labelsMade(), 3);

  // The canvas itself goes (a scene change): the next number brings a new one.
  Ref<ui::Canvas> old = layer.canvas();
  Destroy(old->gameObject());
  scene.world.Step(kFrame);
  EXPECT_FALSE(old);
  FloatingText* d = FloatingText::Spawn(style, {0, 0, 0}, 4);
  EXPECT_NE(layer.canvas(), nullptr);
  EXPECT_EQ(ui::FindCanvas(d->gameObject()), layer.canvas());
  scene.world.StepSeconds(1);
  // Only the newest label comes back, since the third one went with the old canvas.
  EXPECT_EQ(layer.idleCount(), 1u);
}

TEST_F(FloatingTextTest, ImpossibleStyleValuesAreReportedAndReplaced) {
  struct Case {
    const char* field;
    FloatingTextStyle style;
  };
  FloatingTextStyle zeroDuration, nanSize, badFade;
  zeroDuration.duration = 0;
  nanSize.size = std::nanf("");
  badFade.fadeStart = 2;
  const Case cases[] = {{"duration", zeroDuration}, {"size", nanSize}, {"fadeStart", badFade}};
  for (const Case& c : cases) {
    // A new capture for each case starts its count at zero, so one report per bad field can be
    // checked. The field's name must appear in the message.
    LogCapture log;
    FloatingText* label = FloatingText::Spawn(c.style, {0, 0, 0}, 9);
    EXPECT_EQ(log.Count(c.field), 1u) << c.field;
    EXPECT_TRUE(std::isfinite(label->label()->fontSize())) << c.field;
    scene.world.StepSeconds(1);
    EXPECT_FALSE(label->isShowing()) << c.field << ": ends on the default life";
  }
}

}  // namespace
}  // namespace engine
