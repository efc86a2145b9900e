/*
 * Loads SDL2_mixer at run time and fills a table of function pointers, which the device backend
 * calls in place of linked functions. The outcome of the first Mixer call, success or failure, is
 * kept for the rest of the run.
 */
#include "engine/audio/mixer_library.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// The library's file name on the systems the game runs on.
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so",
                                         "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"};

// F is deduced from the table field, so each address is cast to that field's own signature.
template <class F>
bool Resolve(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return out != nullptr;
}

}  // namespace

const MixerLibrary* Mixer() {
  // The initialiser runs once, so a failed load is not tried again and logs a single time.
  static const MixerLibrary* loaded = []() -> const MixerLibrary* {
    void* library = nullptr;
    for (const char* name : kLibraryNames) {
      if ((library = SDL_LoadObject(name))) break;
    }
    if (!library) {
      Log::Error(std::string("audio: the mixing library cannot be loaded: ") + SDL_GetError());
      return nullptr;
    }
    // Static, because the returned pointer must outlive this lambda.
    static MixerLibrary api;
    // The chain stops at the first missing function, so SDL_GetError below still describes that
    // one.
    const bool all = Resolve(library, "Mix_OpenAudio", api.OpenAudio) &&
                     Resolve(library, "Mix_QuerySpec", api.QuerySpec) &&
                     Resolve(library, "Mix_CloseAudio", api.CloseAudio) &&
                     Resolve(library, "Mix_AllocateChannels", api.AllocateChannels) &&
                     Resolve(library, "Mix_ReserveChannels", api.ReserveChannels) &&
                     Resolve(library, "Mix_QuickLoad_RAW", api.QuickLoad_RAW) &&
                     Resolve(library, "Mix_FreeChunk", api.FreeChunk) &&
                     Resolve(library, "Mix_PlayChannelTimed", api.PlayChannelTimed) &&
                     Resolve(library, "Mix_HaltChannel", api.HaltChannel) &&
                     Resolve(library, "Mix_Playing", api.Playing) &&
                     Resolve(library, "Mix_Volume", api.Volume);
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
