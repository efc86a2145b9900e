/*
 * Registers the notification channel, then leaves the rest to a coroutine that waits for the
 * permission answer and hands over two reminders together. Reminders sent through the public
 * methods go to the same centre one at a time, with no permission check on that path. Reminder
 * builds them all, turning an offset from the centre's current time into a local fire time.
 */
#include "core/notifications/mobile_notification_controller.h"

#include <memory>

#include "engine/services/local_notifications.h"

namespace {

constexpr int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;

engine::LocalNotifications& Center() {
  return engine::Notifications::Center();
}

}  // namespace

void MobileNotificationController::Start() {
  if (!engine::LocalNotifications::PlatformHasLocalNotifications()) return;
  // Done before the coroutine starts, because the reminders it schedules name this channel by
  // kChannelId.
  InitializeNotificationChannelGroup();
  StartCoroutine(RequestNotificationPermission());
}

void MobileNotificationController::InitializeNotificationChannelGroup() {
  // The channel refers to its group by kGroupId, so the group is registered first.
  Center().RegisterNotificationChannelGroup({kGroupId, kGroupName});
  Center().RegisterNotificationChannel({kChannelId, kChannelName, kChannelDescription, kGroupId,
                                        engine::NotificationImportance::High});
}

engine::Routine MobileNotificationController::RequestNotificationPermission() {
  std::shared_ptr<engine::NotificationPermissionRequest> request = Center().RequestPermission();
  // The status is polled once a frame; while it stays pending, nothing is scheduled.
  while (request->Status() == engine::NotificationPermission::RequestPending)
    co_await engine::NextFrame();
  if (request->Status() != engine::NotificationPermission::Allowed) co_return;
  // The pair in one go: one rewrite of the schedule file on the way to the first frame.
  const engine::LocalNotification pair[] = {
      Reminder(kFirstTitle, kFirstText, 6, 0, 0, kFirstReminderId),
      Reminder(kSecondTitle, kSecondText, 25, 0, 0, kSecondReminderId)};
  Center().Schedule(pair);
}

engine::LocalNotification MobileNotificationController::Reminder(const std::string& title,
                                                                 const std::string& text, int hour,
                                                                 int minute, int second, int id) {
  // The offsets are durations, not a time of day: 25, 0, 0 adds 90,000 seconds, a day and an hour.
  engine::DateTime fire = Center().Now();
  fire.kind = engine::DateTimeKind::Local;
  // Hours, then minutes, then seconds, as a calendar adds them.
  fire.ticks += static_cast<int64_t>(hour) * 3600 * kTicksPerSecond;
  fire.ticks += static_cast<int64_t>(minute) * 60 * kTicksPerSecond;
  fire.ticks += static_cast<int64_t>(second) * kTicksPerSecond;
  return {id, kChannelId, title, text, fire};
}

void MobileNotificationController::SendNotification(const std::string& title,
                                                    const std::string& text, int hour, int minute,
                                                    int second, int id) {
  Center().Schedule(Reminder(title, text, hour, minute, second, id));
}

void MobileNotificationController::ScheduleNotification(const std::string& title,
                                                        const std::string& text, int hours,
                                                        int minute, int second, int id) {
  SendNotification(title, text, hours, minute, second, id);
}
