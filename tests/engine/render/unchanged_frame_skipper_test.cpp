#include "engine/render/unchanged_frame_skipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/base/application.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "tests/fixtures/test_folder.h"

namespace engine {
namespace {

// One frame of a triangle at `x`, with an optional clip, through the skipper.
struct Scene {
  Color clear = Color::black();
  float x = 10;
  std::optional<PixelRect> clip;
  TextureId texture = kNoTexture;

  void Draw(RenderBackend& backend) const {
    backend.BeginFrame(clear);
    backend.SetClipRect(clip);
    const Vertex v[3] = {{{x, 0}, {255, 0, 0, 255}, {0, 0}},
                         {{x + 5, 0}, {255, 0, 0, 255}, {1, 0}},
                         {{x, 5}, {255, 0, 0, 255}, {0, 1}}};
    const int i[3] = {0, 1, 2};
    backend.DrawTriangles(texture, v, i);
    backend.EndFrame();
  }
};

TEST(UnchangedFrameSkipper, SendsAFrameOnlyWhenSomethingOnScreenChanged) {
  struct Case {
    const char* what;
    std::function<void(Scene&, UnchangedFrameSkipper&, TextureId)> change;
    bool sent;
  };
  const Case cases[] = {
      {"nothing", [](Scene&, UnchangedFrameSkipper&, TextureId) {}, false},
      {"a vertex moved", [](Scene& s, UnchangedFrameSkipper&, TextureId) { s.x += 0.5f; }, true},
      {"another clip",
       [](Scene& s, UnchangedFrameSkipper&, TextureId) {
         s.clip = PixelRect{0, 0, 8, 8};
       },
       true},
      {"another clear colour",
       [](Scene& s, UnchangedFrameSkipper&, TextureId) { s.clear = Color::white(); }, true},
      {"another texture", [](Scene& s, UnchangedFrameSkipper&, TextureId t) { s.texture = t; },
       true},
      {"the drawn texture's pixels changed",
       [](Scene&, UnchangedFrameSkipper& k, TextureId t) { k.UpdateTexture(t, Image(2, 2)); },
       true},
      {"a texture made",
       [](Scene&, UnchangedFrameSkipper& k, TextureId) { k.CreateTexture(Image(1, 1)); }, true},
      {"a texture freed",
       [](Scene&, UnchangedFrameSkipper& k, TextureId t) { k.DestroyTexture(t); }, true},
      {"the window resized", [](Scene&, UnchangedFrameSkipper& k, TextureId) { k.Resize(64, 64); },
       true},
      {"the window lost its pixels",
       [](Scene&, UnchangedFrameSkipper& k, TextureId) { k.Invalidate(); }, true},
  };
  for (const Case& c : cases) {
    NullRenderBackend window(32, 32);
    UnchangedFrameSkipper skipper(window);
    Scene scene;
    const TextureId texture = skipper.CreateTexture(Image(2, 2));
    scene.Draw(skipper);  // the first frame is always drawn
    scene.Draw(skipper);
    ASSERT_EQ(window.totalStats().presents, 1) << c.what;
    ASSERT_EQ(skipper.skippedFrames(), 1) << c.what;

    c.change(scene, skipper, texture);
    scene.Draw(skipper);
    EXPECT_EQ(window.totalStats().presents, c.sent ? 2 : 1) << c.what;
    EXPECT_EQ(window.totalStats().drawCalls, c.sent ? 2 : 1) << c.what;
    scene.Draw(skipper);  // and then it is the frame on screen
    EXPECT_EQ(window.totalStats().presents, c.sent ? 2 : 1) << c.what;
  }
}

// A window that keeps its last frame: says which part each frame redraws (nullopt: all).
class KeepingWindow : public NullRenderBackend {
 public:
  using NullRenderBackend::NullRenderBackend;
  bool KeepsLastFrame() const override { return true; }
  void BeginFrame(Color clear) override {
    area.reset();
    NullRenderBackend::BeginFrame(clear);
  }
  void BeginFrameIn(Color clear, const PixelRect& part) override {
    NullRenderBackend::BeginFrame(clear);
    area = part;
  }
  std::optional<PixelRect> area;
};

TEST(UnchangedFrameSkipper, AWindowThatKeepsItsFrameRedrawsOnlyWhereDrawsChanged) {
  // A still triangle at (20..25, 20..25) and a moving one at (x..x+5, 0..5), each a draw.
  struct TwoDraws {
    float x = 10;
    std::optional<PixelRect> clip;
    void Draw(RenderBackend& backend) const {
      backend.BeginFrame(Color::black());
      backend.SetClipRect(clip);
      const float places[2][2] = {{20, 20}, {x, 0}};
      for (const auto& [at, y] : places) {
        const Vertex v[3] = {{{at, y}, {255, 0, 0, 255}, {0, 0}},
                             {{at + 5, y}, {255, 0, 0, 255}, {1, 0}},
                             {{at, y + 5}, {255, 0, 0, 255}, {0, 1}}};
        const int i[3] = {0, 1, 2};
        backend.DrawTriangles(kNoTexture, v, i);
      }
      backend.EndFrame();
    }
  };
  struct Case {
    const char* what;
    std::function<void(TwoDraws&, UnchangedFrameSkipper&)> change;
    bool presented;
    std::optional<PixelRect> area;  // nullopt: the whole frame
  };
  const Case cases[] = {
      {"nothing", [](TwoDraws&, UnchangedFrameSkipper&) {}, false, std::nullopt},
      // Old place 10..15 and new 12..17, a pixel more each side, cut at the bottom edge.
      {"one draw moved", [](TwoDraws& d, UnchangedFrameSkipper&) { d.x = 12; }, true,
       PixelRect{9, 0, 9, 6}},
      {"one draw moved off the edge", [](TwoDraws& d, UnchangedFrameSkipper&) { d.x = -3; }, true,
       PixelRect{0, 0, 16, 6}},
      {"a draw moved where nothing is seen",
       [](TwoDraws& d, UnchangedFrameSkipper& k) {
         d.x = 100;
         TwoDraws(d).Draw(k);  // it left the screen: that frame redraws where it was
         d.x = 120;
       },
       false, PixelRect{9, 0, 23, 6}},
      {"another clip",
       [](TwoDraws& d, UnchangedFrameSkipper&) {
         d.clip = PixelRect{0, 0, 8, 8};
       },
       true, std::nullopt},
      {"a texture made", [](TwoDraws&, UnchangedFrameSkipper& k) { k.CreateTexture(Image(1, 1)); },
       true, std::nullopt},
      {"the window lost its pixels", [](TwoDraws&, UnchangedFrameSkipper& k) { k.Invalidate(); },
       true, std::nullopt},
  };
  for (const Case& c : cases) {
    KeepingWindow window(32, 32);
    UnchangedFrameSkipper skipper(window);
    TwoDraws scene;
    scene.Draw(skipper);
    ASSERT_FALSE(window.area) << c.what;  // the first frame is drawn whole
    const int64_t before = window.totalStats().presents;
    c.change(scene, skipper);
    const int64_t afterChange = window.totalStats().presents;
    scene.Draw(skipper);
    EXPECT_EQ(window.totalStats().presents - afterChange, c.presented ? 1 : 0) << c.what;
    if (c.presented || afterChange > before) {
      EXPECT_EQ(window.area, c.area) << c.what;
    }
    // Every draw is sent again, kept to the area by the window.
    if (c.presented) {
      EXPECT_EQ(window.frameStats().drawCalls, 2) << c.what;
    }
    const int64_t settled = window.totalStats().presents;
    scene.Draw(skipper);  // and then it is the frame on screen
    EXPECT_EQ(window.totalStats().presents, settled) << c.what;
  }
}

TEST(UnchangedFrameSkipper, AReadBackDrawsTheFrameSoFarAndTheRestGoesStraightOn) {
  NullRenderBackend window(32, 32);
  window.SetRecording(true);
  UnchangedFrameSkipper skipper(window);
  Scene scene;
  scene.Draw(skipper);
  scene.Draw(skipper);  // skipped: the read-back below must still see a whole frame
  skipper.BeginFrame(Color::black());
  const Vertex v[3] = {{{1, 1}, {}, {}}, {{2, 1}, {}, {}}, {{1, 2}, {}, {}}};
  const int i[3] = {0, 1, 2};
  skipper.DrawTriangles(kNoTexture, v, i);
  const Image picture = skipper.ReadPixels();
  EXPECT_EQ(picture.width, 32);
  EXPECT_EQ(window.records().size(), 1u);
  skipper.DrawTriangles(kNoTexture, v, i);
  EXPECT_EQ(window.records().size(), 2u);
  skipper.EndFrame();
  EXPECT_EQ(window.totalStats().presents, 2);
  scene.Draw(skipper);
  EXPECT_EQ(window.totalStats().presents, 3);
}

// Through the render system on a software window: a still scene is presented once, a move is
// shown, and a screenshot due on a skipped frame is still written with the picture on screen.
TEST(UnchangedFrameSkipper, AStillSceneIsPresentedOnceAndScreenshotsStillComeOut) {
  const std::string dir = hubline::testing::FreshFolder("skipper").string();

  Application::SetScreenSize(100, 200);
  auto sdl = SdlRenderBackend::CreateHeadless(100, 200);
  ASSERT_NE(sdl, nullptr);
  {
    World world;
    RenderSystem& render = RenderSystem::Get();
    render.SetSkipUnchangedFrames(true);
    render.SetBackend(sdl.get());
    auto* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 10;
    Image white(10, 10);
    std::fill(white.rgba.begin(), white.rgba.end(), uint8_t{255});
    SpriteLibrary::Shared().AddPicture("skipper_square", white, 10);
    auto* go = GameObject::Create("square");
    go->AddComponent<SpriteRenderer>()->SetSprite("skipper_square");

    world.StepFrames(5, 0.02f);
    const int64_t presented = sdl->totalStats().presents;
    EXPECT_LE(presented, 2);  // the first frame, and the one after the texture was made
    world.StepFrames(5, 0.02f);
    EXPECT_EQ(sdl->totalStats().presents, presented);
    EXPECT_GE(render.skippedFrames(), 5);

    go->transform()->SetPosition({2, 0, 0});
    world.Step(0.02f);
    EXPECT_EQ(sdl->totalStats().presents, presented + 1);

    render.RequestScreenshot(Time::timeAsDouble() + 0.01, dir + "/still.png");
    world.Step(0.02f);
    ASSERT_TRUE(std::filesystem::exists(dir + "/still.png"));
    const Image shot = LoadPng(dir + "/still.png");
    // 10 px per unit: the square covers 65..75 across and 95..105 down.
    EXPECT_EQ(shot.pixel(70, 100)[0], 255);
    EXPECT_NE(shot.pixel(50, 100)[0], 255);
    render.SetBackend(nullptr);
    render.SetSkipUnchangedFrames(false);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
