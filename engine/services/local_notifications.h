#pragma once
// Local reminder notifications, as the phone platforms offer them: channels, a permission
// request, and notifications scheduled for a local time. On a desktop the schedule is kept in
// a small file in the data folder; a notification that comes due while the game runs is shown
// then, one that came due while it was closed is dropped at the next start (the player is back).
// Showing goes through a presenter: the desktop notification service, or a recording one for tests.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/date_time.h"

namespace engine {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannelGroup {
  std::string id;
  std::string name;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  std::string group;
  NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
  int id = 0;  // a later notification with the same id replaces the pending one
  std::string channel;
  std::string title;
  std::string text;
  DateTime fireTime;  // local wall clock
  bool operator==(const LocalNotification&) const = default;
};

enum class NotificationPermission {
  NotRequested,
  RequestPending,
  Allowed,
  Denied,
  DeniedDontAskAgain,
  BlockedForThisApp,
};

// A request for the user's permission; its status is polled until it is no longer pending.
class NotificationPermissionRequest {
 public:
  virtual ~NotificationPermissionRequest() = default;
  virtual NotificationPermission Status() = 0;
};

// Shows notifications. Show must not block the caller; a failure is reported later.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  virtual void Show(const LocalNotification& notification) = 0;
  // The text of a failed show since the last call, if any.
  virtual std::optional<std::string> TakeFailure() = 0;
  // Shows what is still queued, then stops (the game is closing).
  virtual void Finish() {}
};

// The desktop notification service over D-Bus, on a worker thread of its own.
class DesktopNotificationPresenter final : public NotificationPresenter {
 public:
  explicit DesktopNotificationPresenter(std::string appName);
  ~DesktopNotificationPresenter() override;
  void Show(const LocalNotification& notification) override;
  std::optional<std::string> TakeFailure() override;
  void Finish() override;

  struct Worker;

 private:
  std::unique_ptr<Worker> worker_;
};

// Remembers what it was asked to show; fails every show while `failWith` is set.
class RecordingNotificationPresenter final : public NotificationPresenter {
 public:
  void Show(const LocalNotification& notification) override;
  std::optional<std::string> TakeFailure() override;
  std::vector<LocalNotification> shown;
  std::optional<std::string> failWith;

 private:
  std::optional<std::string> failure_;
};

class LocalNotifications {
 public:
  using LocalClock = std::function<DateTime()>;
  using PermissionFactory = std::function<std::unique_ptr<NotificationPermissionRequest>()>;

  // Drops what came due while the game was closed. `scheduleFile` empty: the schedule lives in
  // memory only. Without a clock, the local wall
  // clock; without a permission factory, every request is allowed at once (the desktop).
  LocalNotifications(std::string scheduleFile, std::unique_ptr<NotificationPresenter> presenter,
                     LocalClock clock = {}, PermissionFactory permissions = {});
  ~LocalNotifications();

  // Whether the running platform offers local notifications: Android, and this desktop.
  static bool PlatformHasLocalNotifications();

  DateTime Now() const;

  void RegisterNotificationChannelGroup(const NotificationChannelGroup& group);
  void RegisterNotificationChannel(const NotificationChannel& channel);
  const std::vector<NotificationChannelGroup>& channelGroups() const { return groups_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  std::unique_ptr<NotificationPermissionRequest> RequestPermission();

  // Replaces a pending notification of the same id; the schedule file is rewritten.
  void Schedule(const LocalNotification& notification);
  // Schedules each in turn (a later one of the same id wins) with one rewrite of the file.
  void Schedule(std::span<const LocalNotification> notifications);
  // Pending notifications, earliest first.
  std::vector<LocalNotification> Pending() const;

  // Shows (and drops from the schedule) every notification due now; returns how many.
  int DeliverDue();
  // Drops every notification due now without showing it (one log line); returns how many.
  int DropOverdue();
  // Once per frame: delivers what came due (at most twice a second) and logs a failed show.
  void Poll();

  NotificationPresenter& presenter() { return *presenter_; }

 private:
  void LogFailure();
  void Load();
  void Save() const;

  std::string file_;
  std::unique_ptr<NotificationPresenter> presenter_;
  LocalClock clock_;
  PermissionFactory permissions_;
  std::vector<NotificationChannelGroup> groups_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
  std::chrono::steady_clock::time_point nextPoll_{};
  bool failureLogged_ = false;
};

class Notifications {
 public:
  // The center in use: memory only, recording, until the app installs the desktop one.
  static LocalNotifications& Center();
  static void SetCenter(std::unique_ptr<LocalNotifications> center);
};

}  // namespace engine
