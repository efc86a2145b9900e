// A burst of 100 currency changes in one frame through the game state holder, against the same
// burst written change by change (as each change used to be saved at once). Counters report the
// writes per frame of each file touched; durable writes (file and folder synced) by default, since
// the syncs are what a burst costs on a phone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"

namespace {

constexpr int kBurst = 100;

struct Folder {
  Folder() {
    // HUBLINE_BENCH_DIR picks the file system to measure on (default /tmp).
    const char* base = getenv("HUBLINE_BENCH_DIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/hubline-bench-XXXXXX";
    path = mkdtemp(pattern.data());
    engine::Application::SetPersistentDataPath(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

// A world holding one game state holder on a fresh data folder.
struct Holder {
  Folder folder;
  engine::World world;
  GameManager* gm = nullptr;
  Holder() {
    // The holder's start-up lines (first run, no sound service) are not what is measured.
    engine::Log::SetEcho(false);
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    world.BeginBuild();
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->isDebug = false;
    world.EndBuild();
    world.Step(1.0f / 60);
  }
};

uint64_t EconomyWrites() {
  return SaveLoadManager::WriteCount(SaveFile::Economy);
}
uint64_t OtherWrites() {
  uint64_t n = 0;
  for (int f = 0; f < 6; ++f) {
    if (static_cast<SaveFile>(f) != SaveFile::Economy) {
      n += SaveLoadManager::WriteCount(static_cast<SaveFile>(f));
    }
  }
  return n;
}

void SetSync(const benchmark::State& state) {
  SaveLoadManager::SetSyncMode(state.range(0) != 0 ? engine::SyncMode::Durable
                                                   : engine::SyncMode::NoSync);
}

// 100 AddCoins inside one frame; the frame end writes the economy file once.
void BM_CurrencyBurstOneFrame(benchmark::State& state) {
  SetSync(state);
  Holder h;
  const uint64_t economy0 = EconomyWrites(), other0 = OtherWrites();
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) h.gm->AddCoins(1);
    h.world.Step(1.0f / 60);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["economy_writes_per_frame"] = (EconomyWrites() - economy0) / frames;
  state.counters["other_writes_per_frame"] = (OtherWrites() - other0) / frames;
}

// The same burst with the economy file written after every change.
void BM_CurrencyBurstWriteEachChange(benchmark::State& state) {
  SetSync(state);
  Holder h;
  const uint64_t economy0 = EconomyWrites(), other0 = OtherWrites();
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) {
      h.gm->AddCoins(1);
      h.gm->SaveChangedRecords();
    }
    h.world.Step(1.0f / 60);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["economy_writes_per_frame"] = (EconomyWrites() - economy0) / frames;
  state.counters["other_writes_per_frame"] = (OtherWrites() - other0) / frames;
}

BENCHMARK(BM_CurrencyBurstOneFrame)
    ->ArgName("durable")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrencyBurstWriteEachChange)
    ->ArgName("durable")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
