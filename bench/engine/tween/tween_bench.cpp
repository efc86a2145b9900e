// The cost of a frame of tweens: 10,000 running at once on their own objects (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

constexpr int kObjects = 10000;

// Endless yoyo moves with mixed eases; with `worldHalf`, every other one moves in world space
// under a parent (the transform then pays for the parent's matrix on every write).
std::vector<Transform*> MakeMovers(int count, bool worldHalf = true) {
  std::vector<Transform*> out;
  Transform* parent = GameObject::Create("parent")->transform();
  for (int i = 0; i < count; ++i) {
    const bool world = worldHalf && i % 2;
    Transform* t = GameObject::Create("mover", world ? parent : nullptr)->transform();
    out.push_back(t);
    auto h = world ? Tween::Move(t, {1, 2, 0}, 1 + i % 7) : Tween::LocalMove(t, {1, 2, 0}, 2);
    h.SetEase(i % 3 ? Ease::OutBack : Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  return out;
}

void BM_TweenTick(benchmark::State& state) {
  World world;
  MakeMovers(static_cast<int>(state.range(0)), state.range(1) != 0);
  TweenManager& tweens = world.GetSystem<TweenManager>();
  world.Step(1.0f / 60);
  for (auto _ : state) {
    Time::Advance(1.0f / 60);
    tweens.OnUpdate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Args: tween count, and whether half of them move in world space.
BENCHMARK(BM_TweenTick)->Args({kObjects, 0})->Args({kObjects, 1})->Unit(benchmark::kMicrosecond);

void BM_WorldFrameWithTweens(benchmark::State& state) {
  World world;
  MakeMovers(kObjects);
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_WorldFrameWithTweens)->Unit(benchmark::kMicrosecond);

// Sequences of three steps each (a pulse: grow, wait, shrink), looping.
void BM_SequenceTick(benchmark::State& state) {
  World world;
  for (int i = 0; i < kObjects / 3; ++i) {
    Transform* t = GameObject::Create("pulse")->transform();
    auto s = Tween::Sequence();
    s.Append(Tween::Scale(t, 1.2f, 0.3f)).AppendInterval(0.2f).Append(Tween::Scale(t, 1, 0.3f));
    s.SetLoops(-1);
  }
  TweenManager& tweens = world.GetSystem<TweenManager>();
  world.Step(1.0f / 60);
  for (auto _ : state) {
    Time::Advance(1.0f / 60);
    tweens.OnUpdate();
  }
}
BENCHMARK(BM_SequenceTick)->Unit(benchmark::kMicrosecond);

// Killing every tween of one target out of many, through the index.
void BM_KillByTarget(benchmark::State& state) {
  World world;
  std::vector<Transform*> movers = MakeMovers(kObjects);
  size_t i = 0;
  for (auto _ : state) {
    Transform* t = movers[i++ % movers.size()];
    benchmark::DoNotOptimize(Tween::Kill(t));
    state.PauseTiming();
    Tween::LocalMove(t, {1, 2, 0}, 1).SetLoops(-1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KillByTarget)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
