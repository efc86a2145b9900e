#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/golden.h"
#include "engine/render/line_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/png_io.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/time.h"

namespace engine {
namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetScreenSize(100, 200);
    SortingLayers::Set({"Background", "Default", "Units", "Effects"});
    backend.SetRecording(true);
    RenderSystem::Get().SetBackend(&backend);
    auto* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 10;
    SpriteLibrary::Shared().AddPicture("test_square", Image(10, 10), 10);
  }
  void TearDown() override { SortingLayers::Set({"Default"}); }

  SpriteRenderer* MakeSprite(const std::string& name, const std::string& layer, int order,
                             Vector3 at = {}) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite("test_square");
    sr->SetSortingLayerName(layer);
    sr->sortingOrder = order;
    return sr;
  }
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (Renderer* r : RenderSystem::Get().lastDrawOrder())
      names.push_back(r->gameObject()->name());
    return names;
  }

  NullRenderBackend backend{100, 200};  // outlives the world, whose render system uses it
  World world;
  Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, DrawsByLayerThenOrderThenCreation) {
  MakeSprite("effect", "Effects", -5);
  MakeSprite("unit_b", "Units", 2);
  MakeSprite("unit_a", "Units", 1);
  MakeSprite("bg", "Background", 100);
  MakeSprite("unit_c", "Units", 2);  // same layer and order as unit_b: creation decides
  world.Step(1.0f / 60);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"bg", "unit_a", "unit_b", "unit_c", "effect"}));
  EXPECT_EQ(backend.frameStats().presents, 1);
  EXPECT_EQ(backend.frameStats().frames, 1);
}

TEST_F(RenderSystemTest, HandingOverTheSameBackendEveryFrameKeepsItsTextures) {
  // The frame loop sets the backend each frame; the sprite's texture is made once.
  MakeSprite("unit", "Units", 0);
  for (int i = 0; i < 5; ++i) {
    RenderSystem::Get().SetBackend(&backend);
    world.Step(1.0f / 60);
  }
  EXPECT_EQ(backend.totalStats().texturesCreated, 1);
  EXPECT_EQ(backend.totalStats().texturesDestroyed, 0);
  // Another backend (or none) in between starts over.
  RenderSystem::Get().SetBackend(nullptr);
  RenderSystem::Get().SetBackend(&backend);
  world.Step(1.0f / 60);
  EXPECT_EQ(backend.totalStats().texturesCreated, 2);
}

TEST_F(RenderSystemTest, SkipsHiddenCulledAndOffLayerRenderers) {
  MakeSprite("shown", "Default", 0);
  MakeSprite("inactive", "Default", 0)->gameObject()->SetActive(false);
  MakeSprite("disabled", "Default", 0)->SetEnabled(false);
  MakeSprite("far_away", "Default", 0, {500, 0, 0});
  auto* other = MakeSprite("other_layer", "Default", 0);
  other->gameObject()->layer = 5;
  camera->cullingMask = ~(1 << 5);
  auto* noSprite = MakeSprite("no_sprite", "Default", 0);
  noSprite->sprite = nullptr;
  world.Step(1.0f / 60);
  // Culled renderers are visited but submit nothing.
  EXPECT_EQ(backend.frameStats().triangles, 2);
  const auto names = DrawnNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "inactive"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "disabled"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "other_layer"), 0);
  Destroy(noSprite->gameObject());
  world.Step(1.0f / 60);
  // Only enabled renderers on active objects are registered: shown, far_away, other_layer.
  EXPECT_EQ(RenderSystem::Get().rendererCount(), 3u);
}

TEST_F(RenderSystemTest, UnknownSortingLayerLogsOnceAndDrawsAsDefault) {
  LogCapture log;
  auto* a = MakeSprite("a", "NoSuchLayer", 0);
  MakeSprite("b", "NoSuchLayer", 0);
  EXPECT_EQ(a->sortingLayerName(), "Default");
  EXPECT_EQ(log.Count("NoSuchLayer"), 1u);
}

TEST_F(RenderSystemTest, MaterialCopiesTintOneRendererOnly) {
  auto* a = MakeSprite("a", "Default", 0);
  auto* b = MakeSprite("b", "Default", 1, {1, 0, 0});
  auto shared = std::make_shared<Material>("shared");
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  a->material()->SetColor("_TintColor", Color(1, 0, 0, 0.5f));
  EXPECT_EQ(b->activeMaterial().GetColor("_TintColor"), Color::white());
  EXPECT_EQ(shared->GetColor("_TintColor"), Color::white());
  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_EQ(a->material()->GetVector("_Tiling").x, 1);  // unset: leaves pictures as they are
  world.Step(1.0f / 60);
  ASSERT_EQ(backend.records().size(), 1u);  // one texture, one batch
  EXPECT_EQ(backend.records()[0].firstColor, (Color32{255, 0, 0, 128}));
}

TEST_F(RenderSystemTest, LineAndTrailBecomeGeometryAndTrailPointsExpire) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-5, 0, 0}, {0, 5, 0}, {5, 0, 0}});
  line->SetWidth(0.5f);
  auto* mover = GameObject::Create("mover");
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.01f;
  for (int f = 0; f < 10; ++f) {
    mover->transform()->SetPosition({f * 0.5f, 0, 0});
    world.Step(0.1f);
  }
  // Only the points of the last half second remain (plus the live head when drawn).
  EXPECT_EQ(trail->positionCount(), 5);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 2.5f);
  // Line: 2 segments. Trail: 5 points (the live head sits on the newest), 4 segments.
  EXPECT_EQ(backend.frameStats().triangles, 4 + 8);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  LogCapture log;
  EXPECT_EQ(line->GetPosition(3), (Vector3{}));
  line->SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(log.lines().size(), 2u);
}

// Renderers leave the lists by swapping; the draw order must not depend on who left when.
TEST_F(RenderSystemTest, RenderersLeavingAndReturningKeepTheDrawOrder) {
  std::vector<SpriteRenderer*> sprites;
  for (const char* name : {"a", "b", "c", "d", "e"})
    sprites.push_back(MakeSprite(name, "Units", 0));
  world.Step(0.016f);
  ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  sprites[1]->SetEnabled(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"a", "c", "d", "e"}));  // gone at once
  Destroy(sprites[3]->gameObject());
  world.Step(0.016f);
  sprites[0]->gameObject()->SetActive(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"c", "e"}));
  sprites[1]->SetEnabled(true);
  sprites[0]->gameObject()->SetActive(true);
  world.Step(0.016f);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"a", "b", "c", "e"}));
  EXPECT_EQ(RenderSystem::Get().rendererCount(), 4u);
}

TEST_F(RenderSystemTest, ScreenshotsAreTakenOnceTheirTimeComesAndNeedABackend) {
  const std::string dir = std::string(HUBLINE_TEST_OUTPUT_DIR) + "/render_system";
  std::filesystem::create_directories(dir);
  std::filesystem::remove(dir + "/shot.png");
  auto sdl = SdlRenderBackend::CreateHeadless(100, 200);
  ASSERT_NE(sdl, nullptr);
  RenderSystem::Get().SetBackend(sdl.get());
  RenderSystem::Get().RequestScreenshot(0.25f, dir + "/shot.png");
  world.StepFrames(10, 0.02f);  // 0.2 s: not yet
  EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));
  world.StepFrames(5, 0.02f);
  EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
  EXPECT_EQ(RenderSystem::Get().pendingScreenshots(), 0u);
  const Image shot = LoadPng(dir + "/shot.png");
  EXPECT_EQ(shot.width, 100);
  EXPECT_EQ(shot.pixel(50, 100)[2], Color32::From(camera->backgroundColor).b);

  // Without a backend nothing is drawn, so the shot waits for the next frame that is.
  std::filesystem::remove(dir + "/later.png");
  RenderSystem::Get().SetBackend(nullptr);
  RenderSystem::Get().RequestScreenshot(0, dir + "/later.png");
  world.Step(0.02f);
  EXPECT_FALSE(std::filesystem::exists(dir + "/later.png"));
  EXPECT_EQ(RenderSystem::Get().pendingScreenshots(), 1u);
  RenderSystem::Get().SetBackend(sdl.get());
  world.Step(0.02f);
  EXPECT_TRUE(std::filesystem::exists(dir + "/later.png"));
  RenderSystem::Get().SetBackend(nullptr);
}

// Headless runs draw only for screenshots. A time exactly on a frame step draws that frame
// once (the drawing and the taking test the same clock in the same precision), and a picture
// that cannot be written is counted and logged once.
TEST_F(RenderSystemTest, DrawingOnlyForScreenshotsDrawsTheirFrameOnce) {
  const std::string dir = std::string(HUBLINE_TEST_OUTPUT_DIR) + "/render_system_once";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  MakeSprite("square", "Default", 0);
  auto sdl = SdlRenderBackend::CreateHeadless(100, 200);
  ASSERT_NE(sdl, nullptr);
  RenderSystem& render = RenderSystem::Get();
  render.SetBackend(sdl.get());
  render.SetDrawOnlyForScreenshots(true);
  const float step = 1.0f / 60;
  // The game time of frame 15 as the clock counts it, and the same time as typed (0.25).
  const double start = Time::timeAsDouble();
  double onStep = start;
  for (int i = 0; i < 15; ++i) onStep += static_cast<double>(step);
  render.RequestScreenshot(onStep, dir + "/on_step.png");
  render.RequestScreenshot(start + 0.25, dir + "/typed.png");
  int drawn = 0;
  for (int frame = 0; frame < 40; ++frame) {
    world.Step(step);
    if (!render.lastDrawOrder().empty()) ++drawn;
  }
  EXPECT_EQ(drawn, 1);  // both fall on frame 15: one drawing, two pictures
  EXPECT_TRUE(std::filesystem::exists(dir + "/on_step.png"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/typed.png"));
  EXPECT_EQ(render.failedScreenshots(), 0);

  LogCapture log;
  render.RequestScreenshot(Time::timeAsDouble(), dir + "/missing/x.png");
  world.Step(step);
  EXPECT_EQ(render.pendingScreenshots(), 0u);
  EXPECT_EQ(render.failedScreenshots(), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  render.SetDrawOnlyForScreenshots(false);
  render.SetBackend(nullptr);
}

}  // namespace
}  // namespace engine
