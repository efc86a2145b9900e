/*
 * Keeps the program's one audio backend in a function-local static and decides which kind it is.
 * Init tries SDL unless the run is headless and falls back to the silent backend; Get creates the
 * silent one on demand.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/base/log.h"

namespace engine {
namespace {
struct State {
  std::unique_ptr<AudioBackend> backend;
  SdlAudioBackend* sdl = nullptr;  // the backend, when it is the device
  bool device = false;
};

State& Current() {
  static State state;
  return state;
}
}  // namespace

void AudioSystem::Init(bool headless) {
  // The old backend must go first, since SdlAudioBackend::Open refuses while a device is open.
  Shutdown();
  State& s = Current();
  if (!headless) {
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open();
    s.sdl = sdl.get();
    s.backend = std::move(sdl);
    s.device = s.backend != nullptr;
    if (!s.device) Log::Warning("audio: no sound device; the game plays silently");
  }
  if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
}

void AudioSystem::Shutdown() {
  State& s = Current();
  s.backend.reset();
  s.sdl = nullptr;
  s.device = false;
}

void AudioSystem::ShutdownAtExit() {
  State& s = Current();
  // The flag has to be set before Shutdown, because the backend's destructor reads it.
  if (s.sdl && s.sdl->playsNowhere()) s.sdl->LeaveDeviceToExit();
  Shutdown();
}

AudioBackend& AudioSystem::Get() {
  State& s = Current();
  if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
  return *s.backend;
}

bool AudioSystem::hasDevice() {
  return Current().device;
}

}  // namespace engine
