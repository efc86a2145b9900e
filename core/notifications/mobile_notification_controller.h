#pragma once
// Schedules the game's two reminder notifications when its object starts: registers the
// channel group and channel, asks for permission and, once allowed, schedules a reminder
// 6 hours ahead and another 25 hours ahead. Each reminder has a fixed id, so scheduling again
// replaces the pending pair instead of adding to it.
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/world.h"
#include "engine/services/local_notifications.h"

class MobileNotificationController : public engine::Component {
 public:
  static constexpr const char* kGroupId = "Main";
  static constexpr const char* kGroupName = "Vellumdrift Notifications";
  static constexpr const char* kChannelId = "K7V_Ret_Channel";
  static constexpr const char* kChannelName = "Vellumdrift";
  static constexpr const char* kChannelDescription = "Vellumdrift Notifications";
  static constexpr int kFirstReminderId = 1;
  static constexpr int kSecondReminderId = 2;
  static constexpr const char* kFirstTitle = "Hey Genius!";
  static constexpr const char* kFirstText =
      "How Many Cards You Have Collected? Come and Collect Some Cards.";
  static constexpr const char* kSecondTitle = "You're Awesome!";
  static constexpr const char* kSecondText = "Continue Solving Those Brain Teasing Puzzels";

  void Start() override;

  void InitializeNotificationChannelGroup();
  engine::Routine RequestNotificationPermission();
  // Schedules one reminder that fires after the given hours, minutes and seconds. The id
  // picks which of the two pending reminders it replaces.
  void SendNotification(const std::string& title, const std::string& text, int hour, int minute,
                        int second, int id = kFirstReminderId);
  void ScheduleNotification(const std::string& title, const std::string& text, int hours,
                            int minute, int second, int id = kFirstReminderId);

 private:
  // The reminder of `id` that fires after the given hours, minutes and seconds from now.
  static engine::LocalNotification Reminder(const std::string& title, const std::string& text,
                                            int hour, int minute, int second, int id);
};
