// The battle frame in software at 1080x1920, as the game steps it: the game's own start (baked
// sprites, kept root, battle of world 0), 20 s of play so the field fills, then one frame per
// iteration, drawn (argument 1) or not (argument 0). The drawing's cost is the difference.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/kept_root.h"
#include "app/options.h"
#include "app/platform.h"
#include "battle/ui/battle_scene.h"
#include "bench/app/headless_bench_app.h"
#include "core/game_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input_source.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/world.h"

static void BM_BattleFrameSoftware1080x1920(benchmark::State& state) {
  const app::Options options = StartHeadlessBenchApp("hubline-battle-frame-bench", 1080, 1920);
  engine::Random::InitState(7);
  {
    app::Platform platform;
    if (!platform.Open(options)) {
      state.SkipWithError("no headless canvas");
      return;
    }
    engine::World world;
    world.sceneManager().RegisterScene(0, "Empty", [](engine::Scene&) {});
    world.sceneManager().LoadSceneNow(0);
    app::CreateKeptRoot({});
    RegisterBattleScene(world.sceneManager());
    GameManager::LoadedWorldInd = 0;
    world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::GAME_SCENE));
    engine::RenderSystem& render = engine::RenderSystem::Get();
    for (int i = 0; i < 1200; ++i) world.Step(1.0f / 60);
    const bool drawn = state.range(0) != 0;
    auto* canvas = dynamic_cast<engine::SdlRenderBackend*>(platform.renderer());
    render.SetBackend(drawn ? platform.renderer() : nullptr);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);  // textures and ready-sized pictures made
    const int64_t resamplesBefore = canvas ? canvas->scaledPictures().resamples() : 0;
    // As the game's frame loop does it: the backend is handed over every frame.
    for (auto _ : state) {
      render.SetBackend(drawn ? platform.renderer() : nullptr);
      world.Step(1.0f / 60);
    }
    render.SetBackend(nullptr);
    if (canvas && drawn) {
      // How often a picture was still resampled: the cost the size steps keep down.
      state.counters["resamples_per_frame"] =
          static_cast<double>(canvas->scaledPictures().resamples() - resamplesBefore) /
          static_cast<double>(state.iterations());
      state.counters["triangles_per_frame"] = static_cast<double>(canvas->frameStats().triangles);
    }
  }
  engine::Log::SetEcho(true);
  std::filesystem::remove_all(engine::Application::persistentDataPath());
}
BENCHMARK(BM_BattleFrameSoftware1080x1920)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)  // the same 10 s of play on every run
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
