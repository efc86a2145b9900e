// Frames of a busy battle's damage numbers and of a menu full of particles and shines: the
// world step and the canvas drawing through the null backend.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/application.h"
#include "engine/base/random.h"
#include "engine/effects/floating_text.h"
#include "engine/effects/floating_text_layer.h"
#include "engine/effects/shine.h"
#include "engine/effects/ui_particles.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/text/text_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Frame {
  Frame() : painter(backend), textures(backend) {
    Application::SetScreenSize(540, 960);
    TextSystem::Init();
    Random::InitState(5);
    SpriteLibrary::Shared().LoadTable(std::string(HUBLINE_SOURCE_DIR) + "/content/sprites.json");
    GameObject* cam = GameObject::Create("camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 8;
  }
  ~Frame() { TextSystem::Shutdown(); }
  void StepAndDraw() {
    world.Step(kFrame);
    painter.BeginFrame(Color::black());
    ui::UiSystem::Get().Draw(painter, textures);
    painter.EndFrame();
  }
  World world;
  NullRenderBackend backend{540, 960};
  Painter painter;
  TextureCache textures;
};

// `state.range(0)` new numbers every frame, each living 0.8 s, so about 48 times that many fly.
void BM_DamageNumbersFrame(benchmark::State& state) {
  Frame f;
  FloatingTextStyle style;
  const int perFrame = static_cast<int>(state.range(0));
  int n = 0;
  for (int i = 0; i < 60; ++i) {  // warm: the layer's labels exist
    for (int k = 0; k < perFrame; ++k)
      FloatingText::Spawn(style, {Random::Range(-4.0f, 4.0f), Random::Range(-7.0f, 7.0f), 0}, ++n);
    f.StepAndDraw();
  }
  for (auto _ : state) {
    for (int k = 0; k < perFrame; ++k)
      FloatingText::Spawn(style, {Random::Range(-4.0f, 4.0f), Random::Range(-7.0f, 7.0f), 0},
                          1 + (++n % 400));
    f.StepAndDraw();
  }
  state.counters["drawn"] = ui::UiSystem::Get().lastDrawnGraphics();
  state.counters["labels"] = FloatingTextLayer::Get().labelsMade();
}
BENCHMARK(BM_DamageNumbersFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// Eight cards, each with a shine and a badge streaming 40 sparks a second.
void BM_MenuEffectsFrame(benchmark::State& state) {
  Frame f;
  GameObject* root = GameObject::CreateWith<ui::RectTransform>("canvas");
  root->AddComponent<ui::Canvas>();
  for (int i = 0; i < 8; ++i) {
    GameObject* card = GameObject::CreateWith<ui::RectTransform>("card", root->transform());
    ui::GetRectTransform(card)->SetSizeDelta({200, 260});
    ui::GetRectTransform(card)->SetAnchoredPosition(
        {(i % 2) * 260.0f - 130, (i / 2) * 300.0f - 450});
    card->AddComponent<ui::Image>();
    card->AddComponent<Shine>()->Play();
    auto* sparks = card->AddComponent<UiParticles>();
    sparks->rateOverTime = 40;
    sparks->looping = true;
    sparks->Play(10);
  }
  for (int i = 0; i < 120; ++i) f.StepAndDraw();
  for (auto _ : state) f.StepAndDraw();
  state.counters["drawn"] = ui::UiSystem::Get().lastDrawnGraphics();
}
BENCHMARK(BM_MenuEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
