#include "engine/services/notify_library.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* kLibraryNames[] = {"libnotify.so.4", "libnotify.so"};

template <class F>
bool Resolve(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return out != nullptr;
}

}  // namespace

const NotifyLibrary* Notify() {
  static const NotifyLibrary* loaded = []() -> const NotifyLibrary* {
    void* library = nullptr;
    for (const char* name : kLibraryNames) {
      if ((library = SDL_LoadObject(name))) break;
    }
    if (!library) {
      Log::Error(std::string("notifications: the desktop notification library cannot be "
                             "loaded, reminders are not shown: ") +
                 SDL_GetError());
      return nullptr;
    }
    // The glib functions come with it: the lookup searches what it loaded too.
    static NotifyLibrary api;
    const bool all =
        Resolve(library, "notify_init", api.init) &&
        Resolve(library, "notify_is_initted", api.is_initted) &&
        Resolve(library, "notify_uninit", api.uninit) &&
        Resolve(library, "notify_notification_new", api.notification_new) &&
        Resolve(library, "notify_notification_set_urgency", api.notification_set_urgency) &&
        Resolve(library, "notify_notification_show", api.notification_show) &&
        Resolve(library, "g_error_free", api.error_free) &&
        Resolve(library, "g_object_unref", api.object_unref);
    if (!all) {
      Log::Error(std::string("notifications: the desktop notification library lacks a "
                             "function, reminders are not shown: ") +
                 SDL_GetError());
      SDL_UnloadObject(library);
      return nullptr;
    }
    return &api;  // stays loaded: glib keeps threads and types of its own
  }();
  return loaded;
}

}  // namespace engine
