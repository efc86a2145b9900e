#pragma once
// The one place that chooses the sound device: a headless run gets the silent backend and
// never opens a device; a desktop run gets SDL2_mixer, or the silent backend (after a
// warning) when no device can be opened.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioSystem {
 public:
  // Replaces any backend already running.
  static void Init(bool headless);
  static void Shutdown();
  // Shutdown as the program ends. SDL drains a closed device for two buffers before it lets
  // go; a device that plays nowhere (SDL's dummy driver) is left to the end of the program
  // instead, so the exit does not wait out its silence.
  static void ShutdownAtExit();
  // The running backend. Before Init (or after Shutdown) this is a silent backend, so a
  // stray call never reaches a device that was not asked for.
  static AudioBackend& Get();
  // True while a real device is open.
  static bool hasDevice();
  // Moves the device's clock on by the real delta. A world that holds an AudioSource does
  // this at the start of every frame; call it only where no world runs.
  static void Update(float realDeltaSeconds) { Get().Update(realDeltaSeconds); }
};

}  // namespace engine
