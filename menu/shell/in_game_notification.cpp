/*
 * Keeps track of who is asking for a receiver's dot. A triggerer hands itself to its stored
 * receiver or to a given one, and the receiver keeps a list without duplicates, from which both
 * list-changing calls first drop destroyed entries.
 */
#include "menu/shell/in_game_notification.h"

#include <algorithm>

void InGameNotificationTriggerer::TriggerNotification() {
  // This goes through the virtual overload, so a subclass that overrides it changes this form too.
  // That overload also handles a receiver that is not set.
  TriggerNotification(receiver.get());
}

void InGameNotificationTriggerer::TriggerNotification(InGameNotificationReceiver* rc) {
  if (rc) rc->RecevieNotification(this);
}

void InGameNotificationTriggerer::CancelNotification() {
  CancelNotification(receiver.get());
}

void InGameNotificationTriggerer::CancelNotification(InGameNotificationReceiver* rc) {
  if (rc) rc->CancelNotification(this);
}

void InGameNotificationTriggerer::SetReceiver(InGameNotificationReceiver* rc) {
  receiver = rc;
}

InGameNotificationReceiver* InGameNotificationTriggerer::GetReceiver() const {
  return receiver.get();
}

void InGameNotificationReceiver::DropDestroyed() {
  // A triggerer destroyed with its card no longer asks for the dot.
  std::erase_if(receivedNotifications, [](const auto& ref) { return !ref; });
}

void InGameNotificationReceiver::RecevieNotification(InGameNotificationTriggerer* triggerer) {
  if (!triggerer) return;
  DropDestroyed();
  for (const auto& ref : receivedNotifications)
    if (ref.get() == triggerer) return;
  receivedNotifications.emplace_back(triggerer);
  OnNotificationUpdate(true);
}

void InGameNotificationReceiver::CancelNotification(InGameNotificationTriggerer* triggerer) {
  DropDestroyed();
  auto it = std::find_if(receivedNotifications.begin(), receivedNotifications.end(),
                         [triggerer](const auto& ref) { return ref.get() == triggerer; });
  if (it == receivedNotifications.end()) return;
  receivedNotifications.erase(it);
  // With two cards registered, the first cancel leaves one entry and reports nothing; the second
  // empties the list and reports false.
  if (receivedNotifications.empty()) OnNotificationUpdate(false);
}

bool InGameNotificationReceiver::IsNotificationAvailable() const {
  return NotificationCount() > 0;
}

int InGameNotificationReceiver::NotificationCount() const {
  // A const method cannot prune the list, so destroyed triggerers are skipped while counting.
  return static_cast<int>(std::count_if(receivedNotifications.begin(), receivedNotifications.end(),
                                        [](const auto& ref) { return static_cast<bool>(ref); }));
}
