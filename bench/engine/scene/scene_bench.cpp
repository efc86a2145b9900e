// Per-frame cost of the object model: updates, creation and destruction, routines.
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"

using namespace engine;

namespace {

// Times World::Step under three loads: ten thousand components that each add the frame's delta
// time, a thousand objects made and destroyed per iteration, and a thousand coroutines on one
// host. Each benchmark declares its World before it creates any object, since the Create calls
// need a world but are not handed one.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += Time::deltaTime(); }
};

void BM_UpdateTenThousandComponents(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10000; ++i) GameObject::Create("s")->AddComponent<Spinner>();
  // One untimed step keeps first-frame work out of the measured loop.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_UpdateTenThousandComponents)->Unit(benchmark::kMillisecond);

struct Marker : Component {};

// What a UI element asks every frame: a component type none of its 8 ancestors has (a canvas
// group), looked up on each of them; every object holds a few other components.
void BM_GetComponentUpEightAncestors(benchmark::State& state) {
  World world;
  Transform* parent = nullptr;
  GameObject* leaf = nullptr;
  for (int i = 0; i < 9; ++i) {
    leaf = GameObject::Create("level", parent);
    leaf->AddComponent<Spinner>();
    leaf->AddComponent<Spinner>();
    parent = leaf->transform();
  }
  for (auto _ : state) {
    int found = 0;
    for (const GameObject* g = leaf; g; g = g->parentObject())
      found += g->GetComponent<Marker>() != nullptr;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_GetComponentUpEightAncestors)->Unit(benchmark::kNanosecond);

void BM_CreateAndDestroyThousandObjects(benchmark::State& state) {
  World world;
  std::vector<GameObject*> made;
  made.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      auto* go = GameObject::Create("o");
      go->AddComponent<Spinner>();
      made.push_back(go);
    }
    for (auto* go : made) Destroy(go);
    // clear() keeps the reserved capacity, so later iterations refill the vector without
    // reallocating, and no destroyed pointer is left for the next pass.
    made.clear();
    world.Step(1.0f / 60);
  }
}
BENCHMARK(BM_CreateAndDestroyThousandObjects)->Unit(benchmark::kMillisecond);

Routine Tick(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

void BM_ThousandRunningRoutines(benchmark::State& state) {
  World world;
  int n = 0;
  auto* host = GameObject::Create("host")->AddComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) host->StartCoroutine(Tick(&n));
  for (auto _ : state) world.Step(1.0f / 60);
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_ThousandRunningRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
