// A whole level of world 0 played by the autoplayer, headless and undrawn, as
// `--battle 0 --headless --autoplay SEED --until-level-end` runs it: game seconds per wall
// second (the shops pause the game clock, so frame seconds are counted too).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/autoplay.h"
#include "app/kept_root.h"
#include "app/options.h"
#include "app/platform.h"
#include "battle/shop/in_game_shop.h"
#include "battle/ui/battle_report.h"
#include "battle/ui/battle_scene.h"
#include "core/game_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tests/fixtures/test_folder.h"

// Each iteration builds its own platform and world and plays one level to its end. The benchmark's
// reported time includes that set-up, while the rate counters divide by the wall time of the
// stepping loop alone.
static void BM_AutoplayWholeLevelWorld0(benchmark::State& state) {
  const auto dir = hubline::testing::FreshFolder("autoplay-level-bench");
  engine::Application::SetPlatform(engine::RuntimePlatform::Headless);
  engine::Application::SetScreenSize(540, 960);
  engine::Log::SetEcho(false);
  app::Options options;
  options.headless = true;
  double gameSeconds = 0, frameSeconds = 0, wallSeconds = 0;
  int frames = 0;
  for (auto _ : state) {
    // Emptied each time, so nothing saved by one iteration's level carries over into the next.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    // Fixed seeds, here and for the autoplayer, keep the random draws from differing between runs.
    engine::Random::InitState(7);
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
    InGameShop::SetClosesByItselfForNoInputRuns(false);
    GameManager::LoadedWorldInd = 0;
    world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::GAME_SCENE));
    app::Autoplayer autoplayer(11, platform.input());
    const auto start = std::chrono::steady_clock::now();
    frames = 0;
    // The cap of 100000 frames, about 1667 s at 60 frames a second, stops a level that never
    // finishes; the check after the loop then reports it as an error.
    while (BattleResult() == "playing" && frames < 100000) {
      engine::Input::BeginFrame(autoplayer);
      world.Step(1.0f / 60);
      ++frames;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += engine::Time::timeAsDouble();
    frameSeconds += frames / 60.0;
    if (BattleResult() == "playing") state.SkipWithError("the level did not end");
  }
  // The input was last fed by an autoplayer that ended with its iteration.
  engine::Input::Reset();
  engine::Log::SetEcho(true);
  std::filesystem::remove_all(dir);
  // The count restarts with each iteration, so this shows the last level's frames, while the two
  // rates below use sums over all iterations.
  state.counters["frames"] = frames;
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["frame_s_per_wall_s"] = frameSeconds / wallSeconds;
}
BENCHMARK(BM_AutoplayWholeLevelWorld0)->Unit(benchmark::kMillisecond)->Iterations(3);
