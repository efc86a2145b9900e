// The main-menu frame in software at 1080x1920, as the game steps it: the kept root, the menu
// with its three pages built, a second to settle, then one frame per iteration, drawn
// (argument 1) or not (argument 0). Also reports the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "app/kept_root.h"
#include "app/options.h"
#include "app/platform.h"
#include "battle/ui/battle_scene.h"
#include "core/types/game_types.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/input/input_source.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "menu/shell/main_menu_scene.h"

namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

static void BM_MenuFrameSoftware1080x1920(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "hubline-menu-frame-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir.string());
  engine::Application::SetPlatform(engine::RuntimePlatform::Headless);
  engine::Application::SetScreenSize(1080, 1920);
  engine::Log::SetEcho(false);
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
    RegisterMainMenuScene(world.sceneManager());
    RegisterBattleScene(world.sceneManager());
    world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::MAIN_MENU));
    engine::RenderSystem& render = engine::RenderSystem::Get();
    const bool drawn = state.range(0) != 0;
    render.SetBackend(drawn ? platform.renderer() : nullptr);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // opened, textures made
    for (auto _ : state) {
      render.SetBackend(drawn ? platform.renderer() : nullptr);
      world.Step(1.0f / 60);
    }
    render.SetBackend(nullptr);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  }
  engine::Log::SetEcho(true);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrameSoftware1080x1920)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
