#include "engine/services/notify_library.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"

namespace engine {

const NotifyLibrary* Notify() {
  static const NotifyLibrary* loaded = []() -> const NotifyLibrary* {
    // The library's file names on the systems the game runs on.
    void* library = LoadFirstLibrary({"libnotify.so.4", "libnotify.so"});
    if (!library) {
      Log::Error(std::string("notifications: the desktop notification library cannot be "
                             "loaded, reminders are not shown: ") +
                 SDL_GetError());
      return nullptr;
    }
    // The glib functions come with it: the lookup searches what it loaded too.
    static NotifyLibrary api;
    const bool all =
        ResolveFunction(library, "notify_init", api.init) &&
        ResolveFunction(library, "notify_is_initted", api.is_initted) &&
        ResolveFunction(library, "notify_uninit", api.uninit) &&
        ResolveFunction(library, "notify_notification_new", api.notification_new) &&
        ResolveFunction(library, "notify_notification_set_urgency", api.notification_set_urgency) &&
        ResolveFunction(library, "notify_notification_show", api.notification_show) &&
        ResolveFunction(library, "g_error_free", api.error_free) &&
        ResolveFunction(library, "g_object_unref", api.object_unref);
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
