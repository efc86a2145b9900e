/*
 * Loads libcurl at run time and fills a table of function pointers, so the game can start without
 * the library. The first call to Curl does all the work in order: load, look up the functions, run
 * the global setup. Callers get the finished table or null, and must check for null.
 */
#include "engine/net/curl_library.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"

namespace engine {

const CurlLibrary* Curl() {
  // A static's initializer runs once, and other threads calling meanwhile wait for it. A null
  // result is kept as well, so a failed load is not tried again.
  static const CurlLibrary* loaded = []() -> const CurlLibrary* {
    // The library's file names on the systems the game runs on.
    void* library = LoadFirstLibrary(
        {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl.dll"});
    if (!library) {
      Log::Error(std::string("net: the HTTP library cannot be loaded, fetches fail as offline: ") +
                 SDL_GetError());
      return nullptr;
    }
    // Static, so the returned pointer stays valid after the lambda ends.
    static CurlLibrary api;
    // The chain stops at the first lookup that fails, so the table may be partly filled; it is
    // then never handed out.
    const bool all =
        ResolveFunction(library, "curl_global_init", api.global_init) &&
        ResolveFunction(library, "curl_easy_init", api.easy_init) &&
        ResolveFunction(library, "curl_easy_setopt", api.easy_setopt) &&
        ResolveFunction(library, "curl_easy_getinfo", api.easy_getinfo) &&
        ResolveFunction(library, "curl_easy_cleanup", api.easy_cleanup) &&
        ResolveFunction(library, "curl_easy_strerror", api.easy_strerror) &&
        ResolveFunction(library, "curl_multi_init", api.multi_init) &&
        ResolveFunction(library, "curl_multi_add_handle", api.multi_add_handle) &&
        ResolveFunction(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
        ResolveFunction(library, "curl_multi_perform", api.multi_perform) &&
        ResolveFunction(library, "curl_multi_poll", api.multi_poll) &&
        ResolveFunction(library, "curl_multi_wakeup", api.multi_wakeup) &&
        ResolveFunction(library, "curl_multi_info_read", api.multi_info_read) &&
        ResolveFunction(library, "curl_multi_cleanup", api.multi_cleanup);
    if (!all) {
      Log::Error(std::string("net: the HTTP library lacks a function, fetches fail as offline: ") +
                 SDL_GetError());
      // Unloading is possible here because none of the library's functions has been called yet.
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
