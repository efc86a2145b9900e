#include "app/game_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/autoplay.h"
#include "app/kept_root.h"
#include "app/platform.h"
#include "app/start_profile.h"
#include "battle/shop/in_game_shop.h"
#include "battle/ui/battle_report.h"
#include "battle/ui/battle_scene.h"
#include "core/game_manager.h"
#include "core/scenes/preference_flush.h"
#include "core/scenes/scene_overlays.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/services/local_notifications.h"
#include "engine/storage/file_io.h"
#include "engine/storage/output_file.h"
#include "engine/time/time.h"
#include "menu/shell/main_menu_scene.h"
#include "tutorials/battle_tutorials.h"
#include "tutorials/main_menu_tutorial_builder.h"

namespace app {
namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
// --until-level-end keeps running this long after the end, so its effects can be seen.
constexpr double kAfterLevelEnd = 1.0;

bool WriteReport(const std::string& file, int frames) {
  std::string error;
  if (engine::WriteOutputFile(file, BattleReportJson(frames) + "\n", error)) return true;
  engine::Log::Error("Cannot write the report " + file + ": " + error);
  return false;
}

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

// A screenshot into a folder that is not there could never be written: said at once, before
// the run, instead of after it.
bool ScreenshotFoldersExist(const Options& options) {
  for (const auto& shot : options.screenshots) {
    std::filesystem::path folder = std::filesystem::path(shot.file).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      engine::Log::Error("Cannot write the screenshot " + shot.file + ": the folder " +
                         folder.string() + " does not exist");
      return false;
    }
  }
  return true;
}

int RunFrames(const Options& options, Platform& platform) {
  using engine::Application;
  engine::World world;
  // The scenes in build order; the kept root is made in the first, before the menu starts.
  RegisterStartScenes(world.sceneManager());
  RegisterMainMenuScene(world.sceneManager());
  RegisterBattleScene(world.sceneManager());
  SavePreferencesOnSceneChange(world.sceneManager());
  world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::FENNICK_PRELOAD_SCENE));
  CreateKeptRoot({options.debug});
  start_profile::Mark("kept root, sounds and saves");
  // Nobody presses Fight in a run that plays to the level's end with no input; the autoplayer
  // does, so with it the shops and skill choices wait as they would for a person.
  const bool noInputRun = options.untilLevelEnd && options.headless && !options.autoplaySeed;
  InGameShop::SetClosesByItselfForNoInputRuns(noInputRun);
  // A tutorial waits for the taps it teaches, which a run with no input never makes: it would
  // only take the first cart and outposts away for good, so such runs have none.
  if (!noInputRun) RegisterBattleTutorials();
  if (!noInputRun) RegisterMainMenuTutorials();
  std::unique_ptr<Autoplayer> autoplayer;
  if (options.autoplaySeed)
    autoplayer = std::make_unique<Autoplayer>(*options.autoplaySeed, platform.input());
  engine::InputSource& input = autoplayer ? *autoplayer : platform.input();
  if (options.battleWorld >= 0) {
    GameManager::LoadedWorldInd = options.battleWorld;
    world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::GAME_SCENE));
    start_profile::Mark("battle scene");
  }

  engine::RenderSystem& render = engine::RenderSystem::Get();
  for (const auto& shot : options.screenshots) render.RequestScreenshot(shot.seconds, shot.file);
  // A window showing a still screen is not drawn again until something on it changes.
  render.SetSkipUnchangedFrames(!options.headless);
  render.SetBackend(platform.renderer());
  // Headless runs draw only the frames a screenshot asks for: the software renderer is slow and
  // nobody looks at the others.
  render.SetDrawOnlyForScreenshots(options.headless);
  // A headless run draws its first frame only for a screenshot at its first step.
  const bool firstFrameDrawn =
      !options.headless ||
      std::any_of(options.screenshots.begin(), options.screenshots.end(),
                  [](const ScreenshotRequest& s) { return s.seconds <= kHeadlessStep + 1e-6; });

  std::unique_ptr<engine::FrameClock> clock;
  if (options.headless) {
    clock = std::make_unique<engine::FixedStepClock>(kHeadlessStep);
  } else {
    clock = std::make_unique<engine::SteadyFrameClock>();
  }
  double last = options.headless ? 0 : clock->Now();
  int frame = 0;
  double endedFor = -1;  // seconds since the level was won or lost
  while (!Application::quitRequested()) {
    if (options.frames >= 0 && frame >= options.frames) break;
    if (options.untilLevelEnd && options.headless && endedFor >= kAfterLevelEnd) break;
    engine::Input::BeginFrame(input);
    if (engine::Input::quitRequested()) break;
    if (auto size = engine::Input::resized()) {
      platform.Resize((*size)[0], (*size)[1]);
      render.RedrawNextFrame();
    }
    if (engine::Input::exposed()) render.RedrawNextFrame();
    double now = clock->Now();
    float delta = static_cast<float>(now - last);
    world.Step(delta);
    engine::Notifications::Center().Poll();  // reminders that came due
    last = now;
    ++frame;
    if (endedFor >= 0)
      endedFor += delta;
    else if (BattleResult() != "playing")
      endedFor = 0;
    if (frame == 1) {
      // A first run's new save files reach the disk together, once the first frame is out.
      engine::FlushPendingSyncs();
      start_profile::SetAside("PNG write of screenshots", engine::PngWriteSeconds());
      start_profile::Mark(firstFrameDrawn ? "first frame, drawn" : "first frame, not drawn");
      start_profile::PrintOnce();
    }
    if (!options.headless && Application::targetFrameRate() > 0) {
      double budget = 1.0 / Application::targetFrameRate();
      double spent = clock->Now() - now;
      if (spent < budget)
        std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
  }
  // A clean exit or a closed window writes what the last frame changed, and tries once more
  // what could not be written before. Progress that stays in memory only is a failed run.
  bool saved = true;
  if (GameManager* gm = GameManager::GetInstance()) {
    gm->SaveChangedRecords(/*retryFailed=*/true);
    if (gm->HasUnsavedRecords()) {
      engine::Log::Error("Progress could not be saved in " + Application::persistentDataPath() +
                         "; what changed since the last save is lost");
      saved = false;
    }
  }
  if (!SavePreferences()) saved = false;
  engine::FlushPendingSyncs();
  render.SetBackend(nullptr);
  const bool reported = options.reportFile.empty() || WriteReport(options.reportFile, frame);
  // A screenshot asked for and not written is a failed run (each failed write logged its line).
  if (render.pendingScreenshots() > 0) {
    engine::Log::Error("The run ended before game time reached " +
                       std::to_string(render.pendingScreenshots()) + " screenshot time(s)");
    return 1;
  }
  if (render.failedScreenshots() > 0 || !saved || !reported) return 1;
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
  if (!ScreenshotFoldersExist(options)) return 1;

  Platform platform;
  if (!platform.Open(options)) return 1;
  return RunFrames(options, platform);
}

}  // namespace app
