/*
 * Loads SDL2_mixer at run time and fills a table of function pointers that callers reach through
 * Mixer(). The first call does the work and later calls return the same result, so a failure also
 * lasts for the whole run and is not retried.
 */
#include "engine/audio/mixer_library.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"

namespace engine {

const MixerLibrary* Mixer() {
  static const MixerLibrary* loaded = []() -> const MixerLibrary* {
    // The library's file names on the systems the game runs on.
    void* library = LoadFirstLibrary({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so",
                                      "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"});
    if (!library) {
      Log::Error(std::string("audio: the mixing library cannot be loaded: ") + SDL_GetError());
      return nullptr;
    }
    // Static, so that the returned address outlives this lambda; its pointers start out null.
    static MixerLibrary api;
    // The chain stops at the first function that does not resolve. The partly filled table is then
    // never handed out, which is why the library can be unloaded below.
    const bool all = ResolveFunction(library, "Mix_OpenAudio", api.OpenAudio) &&
                     ResolveFunction(library, "Mix_QuerySpec", api.QuerySpec) &&
                     ResolveFunction(library, "Mix_CloseAudio", api.CloseAudio) &&
                     ResolveFunction(library, "Mix_AllocateChannels", api.AllocateChannels) &&
                     ResolveFunction(library, "Mix_ReserveChannels", api.ReserveChannels) &&
                     ResolveFunction(library, "Mix_QuickLoad_RAW", api.QuickLoad_RAW) &&
                     ResolveFunction(library, "Mix_FreeChunk", api.FreeChunk) &&
                     ResolveFunction(library, "Mix_PlayChannelTimed", api.PlayChannelTimed) &&
                     ResolveFunction(library, "Mix_HaltChannel", api.HaltChannel) &&
                     ResolveFunction(library, "Mix_Playing", api.Playing) &&
                     ResolveFunction(library, "Mix_Volume", api.Volume);
    if (!all) {
      Log::Error(std::string("audio: the mixing library lacks a function: ") + SDL_GetError());
      SDL_UnloadObject(library);
      return nullptr;
    }
    return &api;  // stays loaded for the rest of the run
  }();
  return loaded;
}

}  // namespace engine
