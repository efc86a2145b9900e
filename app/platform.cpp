#include "app/platform.h"

#include <SDL.h>

#include "app/start_content.h"
#include "app/start_profile.h"
#include "core/connectivity/connectivity_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/net/network.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/services/haptics.h"
#include "engine/services/local_notifications.h"
#include "engine/storage/file_io.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"

namespace app {
namespace {

// A windowed run reaches the network. A headless run (tests, CI) stays offline: no route, no
// ping answers, every fetch fails at once; unless HUBLINE_CONNECTIVITY_URL points its fetches
// somewhere, a local server say. Reminders go to the desktop notification service either way,
// their schedule kept in the data folder.
void InstallNetworkAndNotifications(bool headless) {
  if (!headless) {
    engine::Network::SetReachability(std::make_unique<engine::RouteTableReachability>());
    engine::Network::SetPinger(std::make_unique<engine::IcmpPinger>());
  }
  if (!headless || ConnectivitySettings::LoadShipped().addressOverridden) {
    engine::Network::SetHttp(std::make_unique<engine::CurlHttpClient>());
  }
  engine::Notifications::SetCenter(std::make_unique<engine::LocalNotifications>(
      engine::Application::persistentDataPath() + "/reminders.json",
      std::make_unique<engine::DesktopNotificationPresenter>("Hubline")));
}

}  // namespace

bool Platform::Open(const Options& options) {
  headless_ = options.headless;
  engine::TextSystem::Init();
  start_profile::Mark("text system and fonts");
  engine::AudioSystem::Init(headless_);
  // The sounds read on a worker while the window and the first scene are made; no device, no clips.
  StartLoadingSounds(engine::AudioSystem::hasDevice());
  start_profile::Mark("audio device");

  if (headless_) {
    renderer_ = engine::SdlRenderBackend::CreateHeadless(options.width, options.height);
    input_ = std::make_unique<engine::ScriptedInputSource>();
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      engine::Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
      return false;
    }
    sdlVideo_ = true;
    window_ =
        SDL_CreateWindow("Hubline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      engine::Log::Error(std::string("Cannot open the game window: ") + SDL_GetError());
      return false;
    }
    renderer_ = engine::SdlRenderBackend::CreateForWindow(window_, /*forceSoftware=*/false);
    input_ = std::make_unique<engine::SdlInputSource>(window_);
    if (renderer_) engine::Application::SetScreenSize(renderer_->width(), renderer_->height());
  }
  if (!renderer_) return false;
  start_profile::Mark(headless_ ? "headless canvas" : "window and renderer");
  engine::Haptics::SetDevice(std::make_unique<engine::DesktopHaptics>());
  InstallNetworkAndNotifications(headless_);

  // Sprites added at run time by name still get their glyphs drawn.
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  StartLoadingSprites();
  engine::SortingLayers::Set({"Default", "Track", "Ground", "Units", "Effects", "Overlay"});
  start_profile::Mark("sprite atlas index read");
  return true;
}

void Platform::Resize(int width, int height) {
  engine::Application::SetScreenSize(width, height);
  if (renderer_ && headless_) renderer_->Resize(width, height);
}

Platform::~Platform() {
  // The network and notification workers end here, before the systems they log through.
  engine::Notifications::SetCenter(nullptr);
  engine::FlushPendingSyncs();  // the reminders it may have written as it went
  engine::Network::SetOffline();
  GameSounds();  // a sound read still under way ends before the systems it logs through
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  engine::AudioSystem::ShutdownAtExit();
  engine::TextSystem::Shutdown();
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

}  // namespace app
