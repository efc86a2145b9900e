#include "app/game_loop.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/kept_root.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/world.h"
#include "engine/services/haptics.h"
#include "engine/text/text_system.h"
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

}  // namespace

// Runs the world until the frame budget is spent or the game quits.
static int RunFrames(const Options& options);

int RunGame(const Options& options) {
  using engine::Application;
  Application::SetPlatform(options.headless ? engine::RuntimePlatform::Headless
                                            : engine::RuntimePlatform::LinuxDesktop);
  Application::SetScreenSize(options.width, options.height);
  if (!PrepareDataDir(options.dataDir.empty() ? DefaultDataDir() : options.dataDir)) return 1;
  if (options.seed) engine::Random::InitState(*options.seed);

  engine::TextSystem::Init();
  engine::AudioSystem::Init(options.headless);
  engine::Haptics::SetDevice(std::make_unique<engine::DesktopHaptics>());
  int status = RunFrames(options);
  engine::AudioSystem::Shutdown();
  engine::TextSystem::Shutdown();
  return status;
}

int RunFrames(const Options& options) {
  using engine::Application;
  engine::World world;
  world.sceneManager().RegisterScene(0, "Empty", [](engine::Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  CreateKeptRoot({options.debug});

  std::unique_ptr<engine::FrameClock> clock;
  if (options.headless) {
    clock = std::make_unique<engine::FixedStepClock>(kHeadlessStep);
  } else {
    clock = std::make_unique<engine::SteadyFrameClock>();
  }
  double last = clock->Now();
  if (options.headless) last = 0;
  int frame = 0;
  while (!Application::quitRequested()) {
    if (options.frames >= 0 && frame >= options.frames) break;
    double now = clock->Now();
    world.Step(static_cast<float>(now - last));
    last = now;
    ++frame;
    if (!options.headless && Application::targetFrameRate() > 0) {
      double budget = 1.0 / Application::targetFrameRate();
      double spent = clock->Now() - now;
      if (spent < budget)
        std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
  }
  return Application::exitStatus();
}

}  // namespace app
