// A headless picture of the three effects together: damage numbers rising over an enemy and a
// speed bonus over a cart in the world, a card and a button with their shines part-way across,
// and sparks thrown from the card's badge.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/random.h"
#include "engine/effects/floating_text.h"
#include "engine/effects/shine.h"
#include "engine/effects/ui_particles.h"
#include "engine/render/golden.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_system.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/effects/effects_test_support.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui::testing::UiScene;

// The stored picture was taken at this size, so the camera scale, the canvas positions and the
// comparison all depend on it. At 48 pixels to a unit the view is 7.5 by 10 world units.
constexpr int kWidth = 360, kHeight = 480;

SpriteRenderer* WorldSprite(const std::string& sprite, Vector3 at, float scale) {
  GameObject* go = GameObject::Create(sprite);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  return r;
}

// Positions are relative to the parent's centre, so the card covers x -150 to -10 and the button x
// 15 to 165, side by side on a canvas 360 wide.
ui::Image* Picture(const std::string& name, Transform* parent, Vector2 at, Vector2 size,
                   const std::string& sprite, Color color, bool sliced = false) {
  ui::Image* image = UiScene::MakeImage(name, parent, at, size);
  image->SetSprite(sprite);
  image->SetColor(color);
  if (sliced) image->type = ui::Image::Type::Sliced;
  return image;
}

TEST(EffectsGoldenTest, NumbersShinesAndSparksMatchTheGoldenScreenshot) {
  // The sprite table comes first because the objects below look up their pictures by name. It is
  // read once per process, so a later call costs nothing.
  testing::LoadGameSprites();
  TextSystem::Init();
  ui::Text::SetInlineSprites(
      InlineSpriteSheet::Load(std::string(HUBLINE_SOURCE_DIR) + "/content/inline_sprites.json"));
  // Spark speeds, sizes and lifetimes are picked from ranges, so the picture only repeats with a
  // fixed seed.
  Random::InitState(3);
  {
    // The inner block ends the scene and the backend before TextSystem::Shutdown runs. The backend
    // is declared second and so is destroyed first, while the scene still exists.
    UiScene scene(kWidth, kHeight);
    auto backend = SdlRenderBackend::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(backend, nullptr);
    RenderSystem::Get().SetBackend(backend.get());
    scene.MakeCamera(5);  // 48 pixels to a world unit

    // The world: an enemy taking hits and a cart that gained a pusher.
    WorldSprite("enemy_AlienBug", {-1.4f, 1.6f, 0}, 1.2f);
    WorldSprite("icon_cart", {1.9f, 0.6f, 0}, 1.2f);
    FloatingTextStyle damage;
    damage.color = Color::FromBytes(255, 236, 120);
    FloatingText::Spawn(damage, {-1.4f, 2.2f, 0}, 125);
    FloatingTextStyle bonus;
    bonus.color = Color::FromBytes(140, 255, 120);
    bonus.size = 0.4f;
    // The sprite tag is resolved from the inline sheet set at the top of the test, so that sheet
    // has to be loaded before this text is shown.
    FloatingText::Spawn(bonus, {1.9f, 1.2f, 0}, "<sprite name=ability_icon_speed> +40%");

    // The interface: a card with an upgrade badge and a Play button, both shining.
    ui::Canvas* canvas = scene.MakeCanvas("canvas");
    auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
    // With a constant pixel size, the rectangles below are in screen pixels and don't stretch with
    // the window.
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->Apply();
    Transform* root = canvas->transform();
    ui::Image* card = Picture("card", root, {-80, -120}, {140, 180}, "ui_card",
                              Color::FromBytes(92, 107, 192), true);
    Picture("troop", card->transform(), {0, 14}, {104, 104}, "troop_ARCHER", Color::white());
    // The badge hangs over the card's corner: its right edge is at 62 + 17 = 79 against the card's
    // 70, and its top at 99 against 90.
    ui::Image* badge = Picture("badge", card->transform(), {62, 82}, {34, 34}, "circle",
                               Color::FromBytes(230, 60, 60));
    ui::Image* button = Picture("play", root, {90, -150}, {150, 64}, "ui_button",
                                Color::FromBytes(90, 190, 110), true);
    // Anchored from corner to corner with no offsets, the label fills the button, so MiddleCenter
    // puts the word in the button's middle.
    auto* labelRt =
        UiScene::MakeRect("label", button->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    auto* label = labelRt->gameObject()->AddComponent<ui::Text>();
    label->SetText("<b>Play</b>");
    label->SetFontSize(30);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);

    auto* cardShine = card->gameObject()->AddComponent<Shine>();
    cardShine->width = 36;
    cardShine->duration = 0.9f;
    auto* buttonShine = button->gameObject()->AddComponent<Shine>();
    buttonShine->width = 30;
    buttonShine->color = Color::white().WithAlpha(0.8f);

    auto* sparks = badge->gameObject()->AddComponent<UiParticles>();
    sparks->color = Color::FromBytes(255, 210, 80);
    sparks->sizeMin = 10;
    sparks->sizeMax = 20;
    sparks->speedMin = 90;
    sparks->speedMax = 170;
    sparks->spread = 160;
    sparks->gravity = 220;
    sparks->lifetimeMin = 0.7f;
    sparks->lifetimeMax = 1.1f;
    sparks->endScale = 0.5f;

    // Numbers of one enemy come at least 0.3 s apart.
    cardShine->Play();
    // The starts are staggered so that one picture at 0.45 s catches each effect part-way. The
    // card's shine is then at 0.45 / 0.9, half way, and the button's is 0.3 s into its own sweep.
    scene.world.StepSeconds(0.15f);
    buttonShine->Play();
    scene.world.StepSeconds(0.15f);
    sparks->Play(18);
    FloatingText::Spawn(damage, {-1.4f, 2.2f, 0}, 18);

    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/effects_frame.png";
    // A picture left by an earlier run would satisfy the existence check below even if nothing was
    // drawn this time.
    std::filesystem::remove(path);
    // The time is on the scene's clock, which stands at 0.3 s here. The next step carries it to
    // 0.6 s, past the moment asked for, and the sparks are then 0.15 s old, well short of their
    // shortest life of 0.7 s.
    RenderSystem::Get().RequestScreenshot(0.45f, path);
    scene.world.StepSeconds(0.3f);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    // The render system holds a plain pointer, so it is cleared before the backend goes at the end
    // of the block.
    RenderSystem::Get().SetBackend(nullptr);

    const Image frame = LoadPng(path);
    const GoldenResult result =
        CheckGolden(frame, std::string(HUBLINE_SOURCE_DIR) + "/tests/fixtures/golden/effects.png",
                    dir, "effects", 8, 80);
    EXPECT_TRUE(result.matched) << result.message;
  }
  TextSystem::Shutdown();
}

}  // namespace
}  // namespace engine
