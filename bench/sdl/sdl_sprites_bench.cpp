// The same sprites drawn two ways at 1080x1920: one frame of the fight (200 enemies, 40 troops
// firing, as BM_FightFrameSoftwareDraw/200 steps it) and one of the main menu (as
// menu_frame_bench steps it) are kept as data, then replayed every iteration onto our headless
// canvas ("ours") and onto SDL's software renderer on a plain surface ("sdl"), as an SDL game
// draws them: sprites (upright or turned, tinted, mirrored) as one SDL_RenderCopyExF each,
// plain rectangles as fills, SDL_RenderGeometry for everything else.
// Drawing only: no simulation, no texture uploads. bench/sdl/compare_with_sdl.py prints ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/kept_root.h"
#include "app/platform.h"
#include "battle/ui/battle_scene.h"
#include "bench/app/headless_bench_app.h"
#include "bench/battle/fight_scene.h"
#include "bench/sdl/recorded_frame.h"
#include "core/types/game_types.h"
#include "engine/input/input_source.h"
#include "engine/render/axis_quad.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "menu/shell/main_menu_scene.h"

namespace {

// The recorder reports this size as the backend's, and both replay targets take theirs from the
// recorded frame, so the two sides fill the same number of pixels.
constexpr int kWidth = 1080, kHeight = 1920;

// Built by the first caller and kept for the whole process, so repeated runs and both renderers
// replay identical data.
const RecordedFrame& FightFrame() {
  static const RecordedFrame frame = [] {
    engine::Application::SetScreenSize(kWidth, kHeight);
    FrameRecorder recorder(kWidth, kHeight);
    FightScene s;
    s.MakeDrawnFight(200);
    // The recorder learns of a texture only through CreateTexture and UpdateTexture, so it must be
    // the backend during the settling second, before the kept frame refers to those textures.
    engine::RenderSystem::Get().SetBackend(&recorder);
    s.world->StepSeconds(1);
    recorder.RecordNextFrame();
    s.world->Step(1.0f / 60);
    // The recorder is a local of this lambda. Detaching it keeps the render system from holding a
    // pointer to a destroyed backend.
    engine::RenderSystem::Get().SetBackend(nullptr);
    // frame() returns a reference into the recorder, so this return copies the data out before the
    // recorder goes.
    return recorder.frame();
  }();
  return frame;
}

// Works as FightFrame does, but needs the whole app started: kept root, scenes registered, then
// the menu loaded.
const RecordedFrame& MenuFrame() {
  static const RecordedFrame frame = [] {
    const app::Options options =
        StartHeadlessBenchApp("hubline-sdl-sprites-bench", kWidth, kHeight);
    FrameRecorder recorder(kWidth, kHeight);
    {
      app::Platform platform;
      platform.Open(options);  // fonts and the rest of the start; the canvas itself is unused
      engine::World world;
      world.sceneManager().RegisterScene(0, "Empty", [](engine::Scene&) {});
      world.sceneManager().LoadSceneNow(0);
      app::CreateKeptRoot({});
      RegisterMainMenuScene(world.sceneManager());
      RegisterBattleScene(world.sceneManager());
      world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::MAIN_MENU));
      engine::RenderSystem& render = engine::RenderSystem::Get();
      render.SetBackend(&recorder);
      // Sixty steps make one second of menu time; the 61st step is the one kept.
      for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
      recorder.RecordNextFrame();
      world.Step(1.0f / 60);
      render.SetBackend(nullptr);
    }
    // Runs after the inner block has destroyed the world and then the platform, so the data
    // directory outlives both.
    std::filesystem::remove_all(engine::Application::persistentDataPath());
    return recorder.frame();
  }();
  return frame;
}

// Our canvas, through the headless backend the game uses.
void ReplayOurs(benchmark::State& state, const RecordedFrame& frame, const std::string& name) {
  auto backend = engine::SdlRenderBackend::CreateHeadless(frame.width, frame.height);
  if (!backend) {
    state.SkipWithError("no headless canvas");
    return;
  }
  // Recorded ids were handed out by the recorder and mean nothing to this backend. The map leads
  // from each recorded id to the one created here, before timing starts.
  std::unordered_map<engine::TextureId, engine::TextureId> ids;
  for (const auto& [id, image] : frame.textures) ids[id] = backend->CreateTexture(image);
  auto texture = [&](engine::TextureId id) {
    auto it = ids.find(id);
    return it == ids.end() ? engine::kNoTexture : it->second;
  };
  for (auto _ : state) {
    backend->BeginFrame(frame.clear);
    for (const RecordedFrame::Step& step : frame.steps) {
      if (step.isClip) {
        backend->SetClipRect(step.clip);
      } else {
        backend->DrawTriangles(texture(step.texture), step.vertices, step.indices);
      }
    }
    backend->EndFrame();
  }
  // Draws one further frame outside the timed loop, and reads its pixels before EndFrame closes
  // it.
  if (const char* dir = std::getenv("HUBLINE_SPRITES_PICTURES")) {
    backend->BeginFrame(frame.clear);
    for (const RecordedFrame::Step& step : frame.steps) {
      if (step.isClip) {
        backend->SetClipRect(step.clip);
      } else {
        backend->DrawTriangles(texture(step.texture), step.vertices, step.indices);
      }
    }
    engine::SavePng(backend->ReadPixels(), std::string(dir) + "/" + name + ".png");
    backend->EndFrame();
  }
  state.counters["triangles"] = static_cast<double>(frame.triangles);
  state.counters["rect_copies"] = static_cast<double>(backend->frameStats().rectCopies);
}

// Owns the SDL objects of one replay. Textures go before the renderer they belong to, and the
// surface goes last because the renderer draws into it. The null checks let a half-built target be
// destroyed after a failed start.
struct SdlTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unordered_map<engine::TextureId, SDL_Texture*> textures;
  ~SdlTarget() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, const engine::Image& image) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  // The caller leaves a null texture out of its map, and DrawWithSdl then skips the submissions
  // that name it.
  if (!t) return nullptr;
  std::vector<uint32_t> argb(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = &image.rgba[i * 4];
    // Repacks R, G, B, A bytes into one ARGB word: bytes 11 22 33 44 (hex) become 0x44112233.
    argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// A textured quad in the painter's pattern that is a rectangle of one colour, upright or
// turned, as an SDL game draws a sprite: one copy with a size, an angle and flips.
struct SdlSprite {
  SDL_Rect src;
  SDL_FRect dst;
  double degrees;
  SDL_RendererFlip flip;
  SDL_Color color;
};

// Tests the six indices from k and, if they form one sprite, returns the copy that draws it. The
// vertices must already be in SDL's y-down screen space, since the angle and flips are worked out
// there. Any mismatch gives nullopt, and the caller falls back to triangles.
std::optional<SdlSprite> MatchSprite(const SDL_Vertex* v, size_t count,
                                     const std::vector<int>& indices, size_t k, int tw, int th) {
  if (k + 6 > indices.size()) return std::nullopt;
  const int a = indices[k];
  const int pattern[6] = {a, a + 1, a + 2, a, a + 2, a + 3};
  for (int i = 0; i < 6; ++i) {
    if (indices[k + i] != pattern[i]) return std::nullopt;
  }
  // The quad uses vertices a to a + 3, so with four vertices only a = 0 passes.
  if (a < 0 || static_cast<size_t>(a + 3) >= count) return std::nullopt;
  const SDL_Vertex &p0 = v[a], &p1 = v[a + 1], &p2 = v[a + 2], &p3 = v[a + 3];
  auto same = [](SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  };
  // Colour and alpha modulation apply to a whole copy, so a gradient across the corners cannot be
  // drawn as one.
  if (!same(p0.color, p1.color) || !same(p0.color, p2.color) || !same(p0.color, p3.color))
    return std::nullopt;
  // Corners bottom-left, bottom-right, top-right, top-left of the picture (y down on screen).
  const float ex = p1.position.x - p0.position.x, ey = p1.position.y - p0.position.y;
  // e runs along the bottom edge and f up the left edge, both from p0.
  const float fx = p3.position.x - p0.position.x, fy = p3.position.y - p0.position.y;
  const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
  // Dividing the dot product by w * h gives the cosine of the corner, which may be at most 0.001
  // from a right angle. Writing !(w > 0.01f) rejects NaN as well as tiny sizes.
  if (!(w > 0.01f) || !(h > 0.01f) || std::fabs(ex * fx + ey * fy) > 1e-3f * w * h)
    return std::nullopt;
  // The fourth corner must lie where p1 + f puts it, within a hundredth of a pixel; together with
  // the right angle this makes a rectangle.
  if (std::fabs(p2.position.x - (p1.position.x + fx)) > 0.01f ||
      std::fabs(p2.position.y - (p1.position.y + fy)) > 0.01f)
    return std::nullopt;
  // u must stay constant up each side and v along the top and bottom. A picture laid on the quad
  // with its axes swapped fails here.
  if (p0.tex_coord.y != p1.tex_coord.y || p0.tex_coord.x != p3.tex_coord.x ||
      p2.tex_coord.x != p1.tex_coord.x || p2.tex_coord.y != p3.tex_coord.y)
    return std::nullopt;
  SdlSprite s;
  const float u0 = std::min(p0.tex_coord.x, p1.tex_coord.x);
  const float u1 = std::max(p0.tex_coord.x, p1.tex_coord.x);
  const float v0 = std::min(p0.tex_coord.y, p3.tex_coord.y);
  const float v1 = std::max(p0.tex_coord.y, p3.tex_coord.y);
  // Texture coordinates become whole texels: u from 0.25 to 0.5 on a 256-wide texture gives x =
  // 64, width 64. The minimum of 1 keeps a quad that samples a single point from having an empty
  // source.
  s.src = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
           std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
           std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
  // The midpoint of the diagonal is the centre at any angle. dst is the unturned rectangle around
  // it, because SDL turns a copy about the middle of dst when no centre is given.
  const float cx = (p0.position.x + p2.position.x) * 0.5f;
  const float cy = (p0.position.y + p2.position.y) * 0.5f;
  s.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
  // With y down, a positive angle is clockwise, as SDL expects: a bottom edge of (0, 10) gives 90
  // degrees.
  s.degrees = std::atan2(ey, ex) * 180.0 / 3.14159265358979;
  // Flips are toggled, so a mirrored picture on a mirrored quad cancels out. For a quad mirrored
  // left to right, e = (-10, 0) and f = (0, -10): the angle is 180 and the cross product is 100,
  // and a half turn plus a vertical flip is that same mirror.
  int flip = 0;
  if (p1.tex_coord.x < p0.tex_coord.x) flip ^= SDL_FLIP_HORIZONTAL;
  if (p3.tex_coord.y > p0.tex_coord.y) flip ^= SDL_FLIP_VERTICAL;
  // Upright, the picture's top lies a quarter turn anticlockwise of its bottom edge.
  if (ex * fy - ey * fx > 0) flip ^= SDL_FLIP_VERTICAL;
  s.flip = static_cast<SDL_RendererFlip>(flip);
  s.color = p0.color;
  return s;
}

// Replays one step: a clip change, or a submission split into sprite copies, fills and runs of
// plain triangles, in index order. The caller's out vector is reused so that its memory carries
// over between steps.
void DrawWithSdl(SdlTarget& sdl, const RecordedFrame& frame, const RecordedFrame::Step& step,
                 std::vector<SDL_Vertex>& out) {
  SDL_Renderer* r = sdl.renderer;
  if (step.isClip) {
    if (!step.clip) {
      SDL_RenderSetClipRect(r, nullptr);
      return;
    }
    // Recorded clips measure y from the bottom, SDL from the top: y = 100 with height 200 on a
    // 1920-high frame becomes 1920 - 100 - 200 = 1620.
    SDL_Rect c{step.clip->x, frame.height - step.clip->y - step.clip->height,
               std::max(step.clip->width, 0), std::max(step.clip->height, 0)};
    // An empty clip must hide everything, so it becomes one pixel outside the target.
    if (c.w == 0 || c.h == 0) c = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(r, &c);
    return;
  }
  SDL_Texture* texture = nullptr;
  int tw = 0, th = 0;
  if (step.texture != engine::kNoTexture) {
    auto it = sdl.textures.find(step.texture);
    if (it == sdl.textures.end()) return;
    texture = it->second;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  }
  out.resize(step.vertices.size());
  const float h = static_cast<float>(frame.height);
  for (size_t i = 0; i < step.vertices.size(); ++i) {
    const engine::Vertex& v = step.vertices[i];
    out[i] = {{v.position.x, h - v.position.y},
              {v.color.r, v.color.g, v.color.b, v.color.a},
              {v.uv.x, v.uv.y}};
  }
  const int vertexCount = static_cast<int>(out.size());
  // Draws the indices in [from, to), or nothing when the range is empty. All vertices are passed
  // because indices count from the submission's first vertex.
  auto geometry = [&](size_t from, size_t to) {
    if (to > from)
      SDL_RenderGeometry(r, texture, out.data(), vertexCount, step.indices.data() + from,
                         static_cast<int>(to - from));
  };
  // runStart marks the first index not yet drawn. With a loose triangle at 0-2, a sprite at 3-8
  // and triangles at 9-17, the calls are geometry(0, 3), the copy, then geometry(9, 18).
  size_t runStart = 0, k = 0;
  while (k < step.indices.size()) {
    // The engine's matcher reads the original y-up vertices, and its plan is used only for
    // untextured fills; textured quads depend on MatchSprite alone.
    const auto quad = engine::MatchAxisQuad(step.vertices, step.indices, k);
    const auto plan = quad ? engine::PlanQuadCopy(*quad, tw, th, frame.height) : std::nullopt;
    const auto sprite =
        texture ? MatchSprite(out.data(), out.size(), step.indices, k, tw, th) : std::nullopt;
    if (!(plan && !texture) && !sprite) {
      // Advances by one triangle, not two, so a quad that follows an odd triangle is still found.
      k += 3;
      continue;
    }
    // Pending triangles must be drawn before the quad, or later shapes would end up beneath
    // earlier ones.
    geometry(runStart, k);
    if (sprite) {
      // Modulation stays on the texture after a copy, so it is set anew for each sprite.
      SDL_SetTextureColorMod(texture, sprite->color.r, sprite->color.g, sprite->color.b);
      SDL_SetTextureAlphaMod(texture, sprite->color.a);
      SDL_RenderCopyExF(r, texture, &sprite->src, &sprite->dst, sprite->degrees, nullptr,
                        sprite->flip);
    } else {
      const SDL_Rect dst{plan->dstX, plan->dstY, plan->dstWidth, plan->dstHeight};
      const engine::Color32 c = quad->color;
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(r, &dst);
    }
    k += 6;
    runStart = k;
  }
  // Draws the triangles left after the last quad, or the whole submission if none matched.
  geometry(runStart, k);
}

// SDL's software renderer drawing into a surface of the same format as ours.
void ReplaySdl(benchmark::State& state, const RecordedFrame& frame, const std::string& name) {
  // Declared first, so its destructor cleans up on the early return too.
  SdlTarget sdl;
  sdl.surface =
      SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
  sdl.renderer = sdl.surface ? SDL_CreateSoftwareRenderer(sdl.surface) : nullptr;
  if (!sdl.renderer) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  // Governs the plain fills; without blending, a translucent rectangle would overwrite what lies
  // under it.
  SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
  for (const auto& [id, image] : frame.textures) {
    if (SDL_Texture* t = MakeSdlTexture(sdl.renderer, image)) sdl.textures[id] = t;
  }
  const engine::Color32 clear = engine::Color32::From(frame.clear);
  std::vector<SDL_Vertex> scratch;
  for (auto _ : state) {
    // The clip left by the previous iteration's last step would otherwise carry over into this
    // frame.
    SDL_RenderSetClipRect(sdl.renderer, nullptr);
    SDL_SetRenderDrawColor(sdl.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl.renderer);
    for (const RecordedFrame::Step& step : frame.steps) DrawWithSdl(sdl, frame, step, scratch);
    SDL_RenderPresent(sdl.renderer);  // a software renderer draws queued work here
  }
  // HUBLINE_SPRITES_PICTURES=DIR keeps each side's last frame, to see that both drew alike.
  if (const char* dir = std::getenv("HUBLINE_SPRITES_PICTURES")) {
    engine::Image image(frame.width, frame.height);
    SDL_RenderSetClipRect(sdl.renderer, nullptr);
    // RGBA32 means bytes in R, G, B, A order on any machine, the same layout MakeSdlTexture reads
    // from an image.
    SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                         frame.width * 4);
    engine::SavePng(image, std::string(dir) + "/" + name + ".png");
  }
  state.counters["triangles"] = static_cast<double>(frame.triangles);
}

// The frame is recorded while the argument is evaluated, before the timed loop, so even the first
// run does not time the recording.
void BM_FightSprites_Ours(benchmark::State& state) {
  ReplayOurs(state, FightFrame(), "fight_ours");
}
void BM_FightSprites_Sdl(benchmark::State& state) {
  ReplaySdl(state, FightFrame(), "fight_sdl");
}
void BM_MenuSprites_Ours(benchmark::State& state) {
  ReplayOurs(state, MenuFrame(), "menu_ours");
}
void BM_MenuSprites_Sdl(benchmark::State& state) {
  ReplaySdl(state, MenuFrame(), "menu_sdl");
}
// Each benchmark runs for at least a second, to average over many replays of its frame.
BENCHMARK(BM_FightSprites_Ours)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FightSprites_Sdl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MenuSprites_Ours)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MenuSprites_Sdl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
