// The desktop notification service (libnotify over D-Bus). Every call that may wait on D-Bus
// runs on the presenter's own worker, so the frame never waits on it; without a session bus
// (a headless machine, CI) each show fails quickly and the failure is reported back.
#include <libnotify/notify.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/services/local_notifications.h"

namespace engine {

struct DesktopNotificationPresenter::Worker {
  std::string appName;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<LocalNotification> queue;  // guarded by mutex
  std::optional<std::string> failure;   // guarded by mutex
  bool stopping = false;                // guarded by mutex
  std::thread thread;

  std::optional<std::string> ShowNow(const LocalNotification& n) {
    if (!notify_is_initted() && !notify_init(appName.c_str()))
      return std::string("the desktop notification service could not be set up");
    NotifyNotification* note = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
    notify_notification_set_urgency(note, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    std::optional<std::string> failed;
    if (!notify_notification_show(note, &error)) {
      failed = error && error->message ? error->message : "no notification service answered";
    }
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(note));
    return failed;
  }

  void Run() {
    for (;;) {
      LocalNotification next;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, with everything shown
        next = std::move(queue.front());
        queue.pop_front();
      }
      auto failed = ShowNow(next);
      std::lock_guard lock(mutex);
      if (failed) failure = std::move(failed);
    }
  }
};

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string appName)
    : worker_(std::make_unique<Worker>()) {
  worker_->appName = std::move(appName);
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

DesktopNotificationPresenter::~DesktopNotificationPresenter() {
  Finish();
}

void DesktopNotificationPresenter::Finish() {
  if (!worker_->thread.joinable()) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->wake.notify_all();
  worker_->thread.join();
  if (notify_is_initted()) notify_uninit();
}

void DesktopNotificationPresenter::Show(const LocalNotification& notification) {
  if (!worker_->thread.joinable()) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->queue.push_back(notification);
  }
  worker_->wake.notify_all();
}

std::optional<std::string> DesktopNotificationPresenter::TakeFailure() {
  std::lock_guard lock(worker_->mutex);
  return std::exchange(worker_->failure, std::nullopt);
}

}  // namespace engine
