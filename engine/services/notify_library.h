#pragma once
// The desktop notification library, loaded the first time a reminder is shown rather than with
// the game: it brings glib and gio with it, which a run that shows nothing (headless, tests)
// should not pay for at every start. Its header only gives the types here.
#include <libnotify/notify.h>

namespace engine {

struct NotifyLibrary {
  gboolean (*init)(const char* appName);
  gboolean (*is_initted)();
  void (*uninit)();
  NotifyNotification* (*notification_new)(const char* summary, const char* body, const char* icon);
  void (*notification_set_urgency)(NotifyNotification* notification, NotifyUrgency urgency);
  gboolean (*notification_show)(NotifyNotification* notification, GError** error);
  void (*error_free)(GError* error);
  void (*object_unref)(gpointer object);
};

// Null (after one log line, the first time) when the library or one of its functions is
// missing: reminders are then not shown.
const NotifyLibrary* Notify();

}  // namespace engine
