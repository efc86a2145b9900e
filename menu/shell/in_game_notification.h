#pragma once
// The badge link: page content (a troop card, the skill page) asks a receiver (a tab) to light
// its upgrade dot, and cancels when the upgrade is no longer affordable. The dot shows while at
// least one triggerer is registered.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

class InGameNotificationReceiver;

class InGameNotificationTriggerer : public engine::Component {
 public:
  // Registers with the own receiver, or with `rc`.
  void TriggerNotification();
  virtual void TriggerNotification(InGameNotificationReceiver* rc);
  void CancelNotification();
  void CancelNotification(InGameNotificationReceiver* rc);

  void SetReceiver(InGameNotificationReceiver* rc);
  InGameNotificationReceiver* GetReceiver() const;

 protected:
  engine::Ref<InGameNotificationReceiver> receiver;
};

class InGameNotificationReceiver : public engine::Component {
 public:
  // Appends a triggerer not yet registered and then reports true (on every new registration).
  void RecevieNotification(InGameNotificationTriggerer* triggerer);
  // Removes a registered triggerer and reports false when none remains.
  void CancelNotification(InGameNotificationTriggerer* triggerer);
  bool IsNotificationAvailable() const;
  int NotificationCount() const;

  virtual void OnNotificationUpdate(bool isAvaiable) { (void)isAvaiable; }

 protected:
  std::vector<engine::Ref<InGameNotificationTriggerer>> receivedNotifications;

 private:
  void DropDestroyed();
};
