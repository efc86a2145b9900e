// One battle-sized frame: 500 sprites, 20 lines and 200 particles on a 1080x1920 screen,
// through the software renderer and through the null backend.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Measures drawing alone: objects are placed in a world the caller has already constructed, then
// RenderSystem draws them again and again to the chosen backend without the world being stepped.
// RenderSystem is shared by the whole process and is handed a bare pointer to a backend the
// benchmark owns, so each run sets it back to null before that backend goes away. A first draw
// before each timed loop keeps one-time work out of the figures.
void BuildScene() {
  // A fixed seed gives every run and backend the same scene. The draws come from one sequence, so
  // an extra Range call moves everything placed after it.
  Random::InitState(1);
  auto* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 9.6f;
  const char* kinds[] = {"circle", "ui_panel", "glow", "troop_MILITARY", "enemy_Bug"};
  for (int i = 0; i < 500; ++i) {
    auto* go = GameObject::Create("sprite");
    go->transform()->SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0});
    if (i % 10 == 0) go->transform()->SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    go->transform()->SetLocalScale({0.6f, 0.6f, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(kinds[i % 5]);
    // 5 and 7 share no factor, so picture and order pair up in 35 ways before repeating: sprite 36
    // gets picture 1 and order 1, as sprite 1 does.
    sr->sortingOrder = i % 7;
  }
  for (int i = 0; i < 20; ++i) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (int k = 0; k < 10; ++k)
      points.push_back({-5.0f + k, -9.0f + i * 0.9f + (k % 2) * 0.4f, 0});
    line->SetPositions(points);
    line->SetWidth(0.08f);
  }
  auto* ps = GameObject::Create("particles")->AddComponent<ParticleSystem>();
  // Stopped first, so that the particles come from the Emit call below.
  ps->Stop(true);
  ps->shapeRadius = 4;
  ps->startLifetimeMin = ps->startLifetimeMax = 1000;
  ps->Emit(200);
}

void RunFrames(benchmark::State& state, RenderBackend& backend) {
  Application::SetScreenSize(1080, 1920);
  SpriteLibrary::Shared().LoadTable(Application::contentPath() + "/sprites.json");
  World world;
  RenderSystem::Get().SetBackend(&backend);
  BuildScene();
  RenderSystem::Get().DrawFrame();  // textures made once, outside the timing
  for (auto _ : state) RenderSystem::Get().DrawFrame();
  state.counters["drawCalls"] = static_cast<double>(backend.frameStats().drawCalls);
  state.counters["triangles"] = static_cast<double>(backend.frameStats().triangles);
  // The backend belongs to the caller and may be destroyed as soon as this returns.
  RenderSystem::Get().SetBackend(nullptr);
}

void BM_FrameSoftwareRenderer(benchmark::State& state) {
  auto backend = SdlRenderBackend::CreateHeadless(1080, 1920);
  if (!backend) {
    state.SkipWithError("no software renderer");
    // Returning here also keeps the null backend from being dereferenced below.
    return;
  }
  RunFrames(state, *backend);
}
BENCHMARK(BM_FrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

// The same still frame for a window that skips frames matching the one on screen: the scene is
// still walked and its draws compared, but nothing is rasterised or presented.
void BM_StillFrameSoftwareSkipped(benchmark::State& state) {
  auto backend = SdlRenderBackend::CreateHeadless(1080, 1920);
  if (!backend) {
    state.SkipWithError("no software renderer");
    return;
  }
  Application::SetScreenSize(1080, 1920);
  SpriteLibrary::Shared().LoadTable(Application::contentPath() + "/sprites.json");
  World world;
  // A setting of the shared RenderSystem, so it is turned off again at the end; left on, it would
  // carry over into benchmarks that mean to time full draws.
  RenderSystem::Get().SetSkipUnchangedFrames(true);
  RenderSystem::Get().SetBackend(backend.get());
  BuildScene();
  // The first draw has no earlier frame to match, so it is spent before the timing starts.
  RenderSystem::Get().DrawFrame();
  RenderSystem::Get().DrawFrame();
  for (auto _ : state) RenderSystem::Get().DrawFrame();
  // A total over the backend's life, warm-up draws included, so it stays small however many timed
  // frames are skipped.
  state.counters["presents"] = static_cast<double>(backend->totalStats().presents);
  RenderSystem::Get().SetBackend(nullptr);
  RenderSystem::Get().SetSkipUnchangedFrames(false);
}
BENCHMARK(BM_StillFrameSoftwareSkipped)->Unit(benchmark::kMillisecond);

// 120 sprites whose scale pulses (as hit and spawn punches do), each a frame apart in phase, so
// every frame asks for sizes it did not ask for the frame before.
void BM_PulsingSpritesSoftware(benchmark::State& state) {
  auto backend = SdlRenderBackend::CreateHeadless(1080, 1920);
  if (!backend) {
    state.SkipWithError("no software renderer");
    return;
  }
  Application::SetScreenSize(1080, 1920);
  SpriteLibrary::Shared().LoadTable(Application::contentPath() + "/sprites.json");
  World world;
  RenderSystem::Get().SetBackend(backend.get());
  auto* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 9.6f;
  const char* kinds[] = {"troop_MILITARY", "enemy_Bug", "enemy_BugBoss", "icon_coin"};
  std::vector<Transform*> pulsing;
  for (int i = 0; i < 120; ++i) {
    auto* go = GameObject::Create("pulse");
    // Ten to a row by integer division: sprite 37 is in column 7 of row 3, at x = 2.5, y = -3.8.
    go->transform()->SetPosition({-4.5f + (i % 10), -8.0f + (i / 10) * 1.4f, 0});
    go->AddComponent<SpriteRenderer>()->SetSprite(kinds[i % 4]);
    pulsing.push_back(go->transform());
  }
  int frame = 0;
  // Scales run between 0.5 and 1.1 and repeat about every 31 frames. Sprite 5 at frame 0 has
  // sin(1.0) = 0.84, so a scale of about 1.05, which sprite 4 takes at frame 1.
  auto pulse = [&] {
    for (size_t i = 0; i < pulsing.size(); ++i) {
      const float s =
          0.8f + 0.3f * std::sin(static_cast<float>(frame + static_cast<int>(i)) * 0.2f);
      pulsing[i]->SetLocalScale({s, s, 1});
    }
    ++frame;
  };
  pulse();
  RenderSystem::Get().DrawFrame();
  // Read after the warm-up draw, so the counter covers the timed frames only.
  const int64_t before = backend->scaledPictures().resamples();
  for (auto _ : state) {
    pulse();
    RenderSystem::Get().DrawFrame();
  }
  state.counters["resamples_per_frame"] =
      static_cast<double>(backend->scaledPictures().resamples() - before) /
      static_cast<double>(state.iterations());
  RenderSystem::Get().SetBackend(nullptr);
}
BENCHMARK(BM_PulsingSpritesSoftware)->Unit(benchmark::kMillisecond);

void BM_FrameNullBackend(benchmark::State& state) {
  // Same scene and loop as the software run, so the gap between the two times is what the backend
  // itself costs.
  NullRenderBackend backend(1080, 1920);
  RunFrames(state, backend);
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
