#include "app/game_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/kept_root.h"
#include "app/start_profile.h"
#include "battle/ui/battle_scene.h"
#include "core/game_manager.h"
#include "app/platform.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace app {
namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

std::string DefaultDataDir() {
  std::string dir;
  if (char* pref = SDL_GetPrefPath("Hubline", "Hubline")) {
    dir = pref;
    SDL_free(pref);
  }
  if (dir.empty()) dir = "./hubline-data";
  return dir;
}

bool PrepareDataDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    engine::Log::Error("Cannot create the data folder " + dir + ": " + ec.message());
    return false;
  }
  engine::Application::SetPersistentDataPath(dir);
  return true;
}

// Headless runs draw only the frames a screenshot asks for: the software renderer is slow and
// nobody looks at the others.
bool FrameIsWanted(const Options& options, float step) {
  if (!options.headless) return true;
  double next = engine::Time::timeAsDouble() +
                std::min(step, engine::Time::maximumDeltaTime()) * engine::Time::timeScale();
  return std::any_of(options.screenshots.begin(), options.screenshots.end(), [&](const auto& s) {
    return s.seconds <= next + 1e-6 && s.seconds > engine::Time::timeAsDouble() - 1e-6;
  });
}

int RunFrames(const Options& options, Platform& platform) {
  using engine::Application;
  engine::World world;
  world.sceneManager().RegisterScene(0, "Empty", [](engine::Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  CreateKeptRoot({options.debug});
  start_profile::Mark("kept root, sounds and saves");
  RegisterBattleScene(world.sceneManager());
  if (options.battleWorld >= 0) {
    GameManager::LoadedWorldInd = options.battleWorld;
    world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::GAME_SCENE));
    start_profile::Mark("battle scene");
  }

  engine::RenderSystem& render = engine::RenderSystem::Get();
  for (const auto& shot : options.screenshots) render.RequestScreenshot(shot.seconds, shot.file);
  if (start_profile::enabled() && FrameIsWanted(options, static_cast<float>(kHeadlessStep))) {
    // Only to show it in the profile: the first draw would wait for the pictures anyway.
    engine::WaitForAtlasPictures();
    start_profile::Mark("sprite pictures, waited for");
  }

  std::unique_ptr<engine::FrameClock> clock;
  if (options.headless) {
    clock = std::make_unique<engine::FixedStepClock>(kHeadlessStep);
  } else {
    clock = std::make_unique<engine::SteadyFrameClock>();
  }
  double last = options.headless ? 0 : clock->Now();
  int frame = 0;
  while (!Application::quitRequested()) {
    if (options.frames >= 0 && frame >= options.frames) break;
    engine::Input::BeginFrame(platform.input());
    if (engine::Input::quitRequested()) break;
    if (auto size = engine::Input::resized()) platform.Resize((*size)[0], (*size)[1]);
    double now = clock->Now();
    float delta = static_cast<float>(now - last);
    render.SetBackend(FrameIsWanted(options, delta) ? platform.renderer() : nullptr);
    world.Step(delta);
    last = now;
    ++frame;
    if (frame == 1) {
      start_profile::SetAside("PNG write of screenshots", engine::PngWriteSeconds());
      start_profile::Mark(render.backend() ? "first frame, drawn" : "first frame, not drawn");
      start_profile::PrintOnce();
    }
    if (!options.headless && Application::targetFrameRate() > 0) {
      double budget = 1.0 / Application::targetFrameRate();
      double spent = clock->Now() - now;
      if (spent < budget)
        std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
  }
  render.SetBackend(nullptr);
  if (render.pendingScreenshots() > 0) {
    engine::Log::Warning("The run ended before every screenshot time was reached");
  }
  return Application::exitStatus();
}

}  // namespace

int RunGame(const Options& options) {
  using engine::Application;
  Application::SetPlatform(options.headless ? engine::RuntimePlatform::Headless
                                            : engine::RuntimePlatform::LinuxDesktop);
  Application::SetScreenSize(options.width, options.height);
  if (!PrepareDataDir(options.dataDir.empty() ? DefaultDataDir() : options.dataDir)) return 1;
  if (options.seed) engine::Random::InitState(*options.seed);

  Platform platform;
  if (!platform.Open(options)) return 1;
  return RunFrames(options, platform);
}

}  // namespace app
