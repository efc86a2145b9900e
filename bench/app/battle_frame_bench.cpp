// The battle frame drawn in software at 1080x1920, as the headless game draws it: the game's
// own start (baked sprites, kept root, battle of world 0), 20 s of play undrawn so the field
// fills, then one frame drawn per iteration while the game moves on between them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/kept_root.h"
#include "app/options.h"
#include "app/platform.h"
#include "battle/ui/battle_scene.h"
#include "core/game_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input_source.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

static void BM_BattleFrameSoftware1080x1920(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "hubline-battle-frame-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir.string());
  engine::Application::SetPlatform(engine::RuntimePlatform::Headless);
  engine::Application::SetScreenSize(1080, 1920);
  engine::Log::SetEcho(false);
  engine::Random::InitState(7);
  app::Options options;
  options.headless = true;
  options.width = 1080;
  options.height = 1920;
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
    render.SetBackend(platform.renderer());
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);  // textures and ready-sized pictures made

    for (auto _ : state) {
      state.PauseTiming();
      render.SetBackend(nullptr);
      world.Step(1.0f / 60);
      render.SetBackend(platform.renderer());
      state.ResumeTiming();
      render.DrawFrame();
    }
    render.SetBackend(nullptr);
  }
  engine::Log::SetEcho(true);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BattleFrameSoftware1080x1920)->Unit(benchmark::kMillisecond)->MinTime(2.0);
