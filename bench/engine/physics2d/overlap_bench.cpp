// Overlap queries and the frame's physics step with a battlefield's worth of colliders.
#include <benchmark/benchmark.h>

#include "engine/base/random.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

constexpr int kEnemyLayer = 8;

// `count` enemy-sized circles spread over a 20 x 30 field, under one holder like the spawner's.
void Populate(int count, int triggers = 0) {
  Random::InitState(42);
  auto* holder = GameObject::Create("holder");
  for (int i = 0; i < count + triggers; ++i) {
    auto* go = GameObject::Create("c", holder->transform());
    go->layer = i < count ? kEnemyLayer : 0;
    go->transform()->SetLocalPosition({Random::Range(-10.0f, 10.0f), Random::Range(-15.0f, 15.0f)});
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.3f);
    c->SetIsTrigger(i >= count);
  }
}

// 1,000 range queries (radius 2.5) among 500 colliders, as troops looking for targets.
void BM_ThousandOverlapCircleAll(benchmark::State& state) {
  World world;
  Populate(500);
  bool autoSync = state.range(0) != 0;
  Physics2D::SetAutoSyncTransforms(autoSync);
  Physics2D::SyncTransforms();
  std::vector<Vector2> points;
  for (int i = 0; i < 1000; ++i) {
    points.push_back({Random::Range(-10.0f, 10.0f), Random::Range(-15.0f, 15.0f)});
  }
  size_t hits = 0;
  for (auto _ : state) {
    for (Vector2 p : points) hits += Physics2D::OverlapCircleAll(p, 2.5f, 1 << kEnemyLayer).size();
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits/query"] = double(hits) / (double(state.iterations()) * 1000.0);
  state.SetLabel(autoSync ? "sync before each query" : "last synced places");
}
BENCHMARK(BM_ThousandOverlapCircleAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The per-frame step: sync 500 colliders and 50 moving triggers, find their contacts.
void BM_FrameStep(benchmark::State& state) {
  World world;
  Populate(500, 50);
  auto triggers = FindObjectsOfType<CircleCollider2D>();
  for (auto _ : state) {
    for (size_t i = 500; i < triggers.size(); ++i) triggers[i]->transform()->Translate({0.05f, 0});
    world.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
