// The fight at full size: a frame with many enemies and 40 troops firing (simulation only and
// with the software draw at 1080x1920), its growth with the number of enemies, and a whole
// level of world 0 played headless.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/shop/in_game_shop.h"
#include "battle/ui/battle_report.h"
#include "battle/ui/battle_scene.h"
#include "bench/battle/fight_scene.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"

namespace {

// Refills on frames 0, 30, 60 and so on, every half second of game time, and that small cost is
// inside the timing. The enemies are counted after the loop, within a radius wide enough for the
// tallest field, to show how many were really there. The inverted rate is time divided by frames
// times enemies: 1,000 frames with 200 enemies in 2 s give 10 microseconds each.
void RunFrames(benchmark::State& state, FightScene& s) {
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 30 == 0) s.Refill();
    s.world->Step(1.0f / 60);
  }
  state.counters["enemies"] =
      static_cast<double>(EnemySpawner::Get()->GetEnemiesInRange({0, 0, 0}, 1e4f).size());
  // Seconds per enemy per frame (shown in microseconds by the time column's unit).
  state.counters["per_enemy"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FightFrame(benchmark::State& state) {
  FightScene s;
  s.MakeLevel();
  s.AddEnemies(static_cast<int>(state.range(0)));
  s.Refill();
  // One second of fighting before the timing, so that the first measured frame already has troops
  // at work.
  s.world->StepSeconds(1);
  RunFrames(state, s);
}
// If per_enemy stays level from 100 to 10,000, the frame grows in step with the enemies; if it
// climbs, something grows faster than their number.
BENCHMARK(BM_FightFrame)->Arg(200)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FightFrameSoftwareDraw(benchmark::State& state) {
  engine::Application::SetScreenSize(1080, 1920);
  auto backend = engine::SdlRenderBackend::CreateHeadless(1080, 1920);
  if (!backend) {
    state.SkipWithError("no software renderer");
    return;
  }
  FightScene s;
  s.MakeDrawnFight(static_cast<int>(state.range(0)));
  engine::RenderSystem::Get().SetBackend(backend.get());
  s.world->StepSeconds(1);
  RunFrames(state, s);
  engine::RenderSystem::Get().SetBackend(nullptr);
}
BENCHMARK(BM_FightFrameSoftwareDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

// World 0 from its start to its end with no input, as the headless app plays it.
void BM_WholeLevelWorld0(benchmark::State& state) {
  // These cover the play loop alone. The benchmark's own time also includes building and tearing
  // down the scene, as both happen inside each iteration.
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    FightScene s;
    // The fixture's spawner has to go before the battle scene is built, so that the two do not
    // stand side by side.
    engine::Destroy(EnemySpawner::Get()->gameObject());
    GameManager::LoadedWorldInd = 0;
    // Nobody taps: the shops and the skill choices are taken by themselves.
    InGameShop::SetClosesByItselfForNoInputRuns(true);
    BuildBattleScene();
    const auto start = std::chrono::steady_clock::now();
    // The loop's limit of 100,000 frames, about 28 minutes of game time, ends a level that never
    // finishes. In that case the count reads 100,001, because the failed test still adds one;
    // otherwise it equals the steps made.
    int frames = 0;
    while (BattleResult() == "playing" && frames++ < 100000) s.world->Step(1.0f / 60);
    // The switch is static and would otherwise stay on for whatever runs next in this process.
    InGameShop::SetClosesByItselfForNoInputRuns(false);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += engine::Time::timeAsDouble();
    state.counters["frames"] = frames;
  }
  // Taken over all iterations together, so 600 game seconds played in 3 wall seconds give 200,
  // while the frames counter keeps only the last iteration's value.
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeLevelWorld0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
