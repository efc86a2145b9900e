// The desktop notification service (libnotify over D-Bus). Every call that may wait on D-Bus
// runs on the presenter's own worker, so the frame never waits on it; without a session bus
// (a headless machine, CI) each show fails quickly and the failure is reported back. The
// library itself is loaded by the first show (see notify_library.h).
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/services/local_notifications.h"
#include "engine/services/notify_library.h"

namespace engine {

struct DesktopNotificationPresenter::Worker {
  std::string appName;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<LocalNotification> queue;  // guarded by mutex
  std::optional<std::string> failure;   // guarded by mutex
  bool stopping = false;                // guarded by mutex
  bool triedLibrary = false;            // worker thread; read after it is joined
  std::thread thread;

  std::optional<std::string> ShowNow(const LocalNotification& n) {
    triedLibrary = true;
    const NotifyLibrary* notify = Notify();
    if (!notify) return std::string("the desktop notification library is not installed");
    if (!notify->is_initted() && !notify->init(appName.c_str()))
      return std::string("the desktop notification service could not be set up");
    NotifyNotification* note = notify->notification_new(n.title.c_str(), n.text.c_str(), nullptr);
    if (!note) return std::string("the desktop notification could not be made");
    notify->notification_set_urgency(note, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    std::optional<std::string> failed;
    if (!notify->notification_show(note, &error)) {
      failed = error && error->message ? error->message : "no notification service answered";
    }
    if (error) notify->error_free(error);
    notify->object_unref(note);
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
  // Only a presenter that showed something has the library loaded.
  if (worker_->triedLibrary) {
    if (const NotifyLibrary* notify = Notify(); notify && notify->is_initted()) notify->uninit();
  }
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
