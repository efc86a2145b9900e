// Drawing of canvases: what a text redraws, and a golden screenshot of a small panel.
#include <gtest/gtest.h>

#include "engine/render/golden.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/text/text_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::RectSetup;
using testing::UiScene;

// Draws one complete frame of the current UiSystem and returns its pixels. They are read after the
// canvases are drawn and before EndFrame closes the frame. The TextureCache lives only for this
// call, so a picture that survives from one call to the next is held by the UI side, not by this
// cache.
engine::Image DrawFrame(RenderBackend& backend) {
  Painter painter(backend);
  TextureCache textures(backend);
  painter.BeginFrame(Color::FromBytes(30, 34, 48));
  UiSystem::Get().Draw(painter, textures);
  engine::Image frame = painter.ReadPixels();
  painter.EndFrame();
  return frame;
}

// pictureBuilds() is a running total, so each expected number covers every frame drawn so far: 1
// after two equal frames, still 1 after the fade, 2 after the last character changes.
TEST(TextTest, APictureIsMadeAgainOnlyWhenTheContentChanges) {
  UiScene scene(360, 360);
  Canvas* canvas = scene.MakeCanvas("canvas");
  RectTransform* rt = UiScene::MakeRect("label", canvas->transform(),
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 200}});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetText("Refresh\n<sprite=0> 5");
  NullRenderBackend backend(360, 360);
  DrawFrame(backend);
  DrawFrame(backend);
  EXPECT_EQ(text->pictureBuilds(), 1);
  text->SetAlpha(0.5f);  // fades are drawn, not baked
  DrawFrame(backend);
  EXPECT_EQ(text->pictureBuilds(), 1);
  text->SetText("Refresh\n<sprite=0> 6");
  DrawFrame(backend);
  EXPECT_EQ(text->pictureBuilds(), 2);
  // Two pictures have been made by now but one texture is counted, so the replaced picture's
  // texture is not kept beside the new one.
  EXPECT_EQ(UiSystem::Get().pictureTextureCount(), 1u);
  Destroy(text->gameObject());
  // The count is read only after a step and one more draw, which gives the destroyed text time to
  // leave the scene and the drawing pass a chance to drop its texture.
  scene.Step();
  DrawFrame(backend);
  EXPECT_EQ(UiSystem::Get().pictureTextureCount(), 0u);
}

TEST(TextTest, AScaleThatMovesNoPixelKeepsThePictureAndDrawsWhatAFreshTextWould) {
  auto backend = SdlRenderBackend::CreateHeadless(360, 360);
  if (!backend) GTEST_SKIP() << "no software renderer";
  // One text kept drawn while its scale changes, and for each scale a fresh text on the same
  // rectangle: the frames must match whether the kept one made its picture again or not.
  struct Step {
    float scale;
    int builds;  // the kept text's pictures so far
  };
  // The tiny scale changes give different floats but widen a 201.5 unit rectangle by only about
  // 0.00002 units, so the count must stand still. The closing 1.0 expects a fourth build: the
  // first picture, made at that same scale, has been replaced and is not found again.
  const Step steps[] = {{1.0f, 1},       {1.0000001f, 1}, {0.9999999f, 1}, {1.5f, 2},
                        {1.5000001f, 2}, {0.75f, 3},      {1.0f, 4}};
  UiScene scene(360, 360);
  Canvas* canvas = scene.MakeCanvas("canvas");
  // Both texts share this setup, so they can differ only in their history. The odd width puts the
  // side edges 100.75 units from the centre, off whole canvas units, where a careless rounding
  // would show.
  const RectSetup setup{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {201.5f, 80}};
  RectTransform* rt = UiScene::MakeRect("kept", canvas->transform(), setup);
  auto* kept = rt->gameObject()->AddComponent<Text>();
  kept->SetText("Wave 12  <sprite=0> 340");
  kept->SetAlignment(TextAnchor::MiddleCenter);
  for (const Step& step : steps) {
    rt->SetLocalScale({step.scale, step.scale, 1});
    const engine::Image withKept = DrawFrame(*backend);
    EXPECT_EQ(kept->pictureBuilds(), step.builds) << step.scale;
    // The kept text is switched off so that the second frame holds the fresh one alone; with both
    // drawn they would overlap and the frames could not be compared.
    kept->SetEnabled(false);
    RectTransform* other = UiScene::MakeRect("fresh", canvas->transform(), setup);
    other->SetLocalScale({step.scale, step.scale, 1});
    auto* fresh = other->gameObject()->AddComponent<Text>();
    fresh->SetText("Wave 12  <sprite=0> 340");
    fresh->SetAlignment(TextAnchor::MiddleCenter);
    const engine::Image withFresh = DrawFrame(*backend);
    // Every byte must be equal, with no tolerance: a reused picture may not differ even slightly
    // from a new one.
    EXPECT_TRUE(withKept.rgba == withFresh.rgba) << step.scale;
    Destroy(other->gameObject());
    // Switching the text off and on must not cost a build either, as the second step still expects
    // a count of 1.
    kept->SetEnabled(true);
    // The fresh text has to be out of the scene before the next round draws the kept one by
    // itself.
    scene.Step();
  }
}

TEST(TextTest, PreferredSizeGrowsWithTheTextAndFeedsLayouts) {
  UiScene scene;
  Canvas* canvas = scene.MakeCanvas("canvas");
  RectTransform* rt = UiScene::MakeRect(
      "label", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {2000, 200}});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetText("ab");
  const float shortWidth = text->preferredWidth();
  text->SetText("abcdef");
  EXPECT_GT(text->preferredWidth(), shortWidth);
  EXPECT_GT(text->preferredHeight(), 0);
  // Tags take no room when rich text is on, and show as written when it is off.
  text->SetText("<color=red>ab</color>");
  EXPECT_NEAR(text->preferredWidth(), shortWidth, 0.01f);
  text->SetRichText(false);
  // Written out, the string has 21 characters instead of 2, so twice the width is a loose bound
  // that does not depend on exact glyph sizes.
  EXPECT_GT(text->preferredWidth(), shortWidth * 2);
}

TEST(UiDrawTest, CanvasesDrawInSortingOrderAndHiddenGroupsDrawNothing) {
  UiScene scene(360, 360);
  // The canvas with the higher order is made first, so drawing in order of creation would fail the
  // checks below.
  Canvas* top = scene.MakeCanvas("top", 5);
  Canvas* bottom = scene.MakeCanvas("bottom", 0);
  Image* red = UiScene::MakeImage("red", top->transform(), {}, {400, 400});
  red->SetColor(Color::red());
  Image* blue = UiScene::MakeImage("blue", bottom->transform(), {}, {1000, 1000});
  blue->SetColor(Color::blue());
  NullRenderBackend backend(360, 360);
  auto order = UiSystem::Get().BuildDrawOrder();
  ASSERT_EQ(order.size(), 2u);
  // Lower orders come first in the list and are painted first, which leaves higher ones on top.
  EXPECT_EQ(order[0].canvas, bottom);
  EXPECT_EQ(order[1].canvas, top);
  DrawFrame(backend);
  EXPECT_EQ(UiSystem::Get().lastDrawnGraphics(), 2);
  // Only the group's alpha changes; the red image keeps its own opaque colour. The drawn count
  // then falls from 2 to 1, so it describes the latest frame and is not a sum.
  top->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  DrawFrame(backend);
  EXPECT_EQ(UiSystem::Get().lastDrawnGraphics(), 1);
}

// A panel with a button, a toggle, a slider, filled bars and rich text.
void BuildPanel(Canvas* canvas) {
  auto* root = GetRectTransform(canvas->gameObject());
  Image* panel = UiScene::MakeImage("panel", root, {}, {340, 340});
  panel->SetSprite("ui_panel");
  panel->type = Image::Type::Sliced;
  panel->SetColor(Color::FromBytes(70, 90, 140));

  // Anchored along the panel's whole top edge: the width is 340 - 24 = 316, and the box hangs 12
  // units below the edge.
  RectTransform* titleRt = UiScene::MakeRect("title", panel->transform(),
                                             {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 44}});
  auto* title = titleRt->gameObject()->AddComponent<Text>();
  title->SetText("<color=orange>Shop</color> <sprite=0> <b>25</b>");
  title->SetFontSize(30);
  title->SetAlignment(TextAnchor::MiddleCenter);

  Image* buttonImage = UiScene::MakeImage("button", panel->transform(), {-80, 60}, {140, 56});
  buttonImage->SetSprite("ui_button");
  buttonImage->type = Image::Type::Sliced;
  buttonImage->SetColor(Color::FromBytes(90, 190, 110));
  buttonImage->gameObject()->AddComponent<Button>();
  // Stretched over the button with no size added, so the label's box is the full 140x56 and the
  // text centres on the button.
  RectTransform* labelRt =
      UiScene::MakeRect("label", buttonImage->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  auto* label = labelRt->gameObject()->AddComponent<Text>();
  label->SetText("Buy");
  label->SetFontSize(26);
  label->SetAlignment(TextAnchor::MiddleCenter);

  Image* box = UiScene::MakeImage("toggle", panel->transform(), {80, 60}, {48, 48});
  box->SetSprite("white");
  box->SetColor(Color::FromBytes(230, 230, 230));
  Image* check = UiScene::MakeImage("check", box->transform(), {}, {32, 32});
  check->SetSprite("white");
  check->SetColor(Color::FromBytes(40, 160, 60));
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->graphic = check;
  // Set after the graphic is assigned, so the toggle already knows its check mark when it turns
  // on.
  toggle->SetIsOn(true);

  Image* track = UiScene::MakeImage("slider", panel->transform(), {0, -10}, {280, 20});
  track->SetSprite("white");
  track->SetColor(Color::FromBytes(40, 40, 50));
  RectTransform* fillRt =
      UiScene::MakeRect("fill", track->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  fillRt->gameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(240, 200, 60));
  // At 28 units high on a 20 unit track, the handle stands out by 4 above and below.
  RectTransform* handleRt = UiScene::MakeRect("handle", track->transform(),
                                              {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {28, 28}});
  auto* handle = handleRt->gameObject()->AddComponent<Image>();
  handle->SetSprite("circle");
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->fillRect = fillRt;
  slider->handleRect = handleRt;
  // Both rectangles are assigned first, so the value has a fill and a handle to act on.
  slider->SetValue(0.35f);

  Image* frame = UiScene::MakeImage("bar frame", panel->transform(), {-40, -80}, {200, 30});
  frame->SetSprite("white");
  frame->SetColor(Color::FromBytes(20, 20, 20));
  // Leaves a 4 unit border of the dark frame on each side: (200 - 192) / 2 and (30 - 22) / 2.
  Image* bar = UiScene::MakeImage("bar", frame->transform(), {}, {192, 22});
  bar->SetSprite("white");
  bar->SetColor(Color::FromBytes(220, 70, 70));
  // The fill method and origin stay at their defaults here, while the timer below chooses its own,
  // so the panel covers two filled setups.
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0.6f);

  Image* radial = UiScene::MakeImage("timer", panel->transform(), {110, -80}, {60, 60});
  radial->SetSprite("white");
  radial->SetColor(Color::FromBytes(120, 200, 255));
  radial->type = Image::Type::Filled;
  radial->fillMethod = Image::FillMethod::Radial360;
  radial->fillOrigin = 2;
  radial->SetFillAmount(0.7f);

  RectTransform* noteRt = UiScene::MakeRect("note", panel->transform(),
                                            {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-24, 40}});
  auto* note = noteRt->gameObject()->AddComponent<Text>();
  note->SetText("Speed <color=#7CFC00>+40%</color> <sprite name=ability_icon_speed>");
  note->SetFontSize(22);
  note->SetAlignment(TextAnchor::MiddleCenter);
}

TEST(UiGoldenTest, APanelOfControlsMatchesTheGoldenScreenshot) {
  // Has to come before LoadTable, because glyph sprites are baked while the table is read.
  SpriteLibrary::SetGlyphBaker(nullptr);  // stand-in circles for glyphs, the same everywhere
  SpriteLibrary::Shared().LoadTable(std::string(HUBLINE_SOURCE_DIR) + "/content/sprites.json");
  TextSystem::Init();
  Text::SetInlineSprites(
      InlineSpriteSheet::Load(std::string(HUBLINE_SOURCE_DIR) + "/content/inline_sprites.json"));
  auto backend = SdlRenderBackend::CreateHeadless(360, 360);
  // Unlike the scale test, which skips without a renderer, this one fails.
  ASSERT_NE(backend, nullptr);
  UiScene scene(360, 360);
  Canvas* canvas = scene.MakeCanvas("canvas");
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  // Keeps the panel's size from following a reference resolution; Apply puts the mode into effect
  // before the panel is built.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->Apply();
  BuildPanel(canvas);
  // One step lets the new controls start and settle before the screenshot.
  scene.Step();
  const engine::Image frame = DrawFrame(*backend);
  const GoldenResult result =
      CheckGolden(frame, std::string(HUBLINE_SOURCE_DIR) + "/tests/fixtures/golden/ui_panel.png",
                  HUBLINE_TEST_OUTPUT_DIR, "ui_panel", 8, 60);
  EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace engine::ui
