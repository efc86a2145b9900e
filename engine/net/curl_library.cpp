#include "engine/net/curl_library.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so",
                                         "libcurl.4.dylib", "libcurl.dll"};

template <class F>
bool Resolve(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return out != nullptr;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* loaded = []() -> const CurlLibrary* {
    void* library = nullptr;
    for (const char* name : kLibraryNames) {
      if ((library = SDL_LoadObject(name))) break;
    }
    if (!library) {
      Log::Error(std::string("net: the HTTP library cannot be loaded, fetches fail as offline: ") +
                 SDL_GetError());
      return nullptr;
    }
    static CurlLibrary api;
    const bool all = Resolve(library, "curl_global_init", api.global_init) &&
                     Resolve(library, "curl_easy_init", api.easy_init) &&
                     Resolve(library, "curl_easy_setopt", api.easy_setopt) &&
                     Resolve(library, "curl_easy_getinfo", api.easy_getinfo) &&
                     Resolve(library, "curl_easy_cleanup", api.easy_cleanup) &&
                     Resolve(library, "curl_easy_strerror", api.easy_strerror) &&
                     Resolve(library, "curl_multi_init", api.multi_init) &&
                     Resolve(library, "curl_multi_add_handle", api.multi_add_handle) &&
                     Resolve(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                     Resolve(library, "curl_multi_perform", api.multi_perform) &&
                     Resolve(library, "curl_multi_poll", api.multi_poll) &&
                     Resolve(library, "curl_multi_wakeup", api.multi_wakeup) &&
                     Resolve(library, "curl_multi_info_read", api.multi_info_read) &&
                     Resolve(library, "curl_multi_cleanup", api.multi_cleanup);
    if (!all) {
      Log::Error(std::string("net: the HTTP library lacks a function, fetches fail as offline: ") +
                 SDL_GetError());
      SDL_UnloadObject(library);
      return nullptr;
    }
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log::Error("net: the HTTP library cannot be set up, fetches fail as offline");
      return nullptr;  // stays loaded: it may have started threads of its own
    }
    return &api;  // stays loaded for the rest of the run
  }();
  return loaded;
}

}  // namespace engine
