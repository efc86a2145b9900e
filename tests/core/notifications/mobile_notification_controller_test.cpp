// The two reminders on a fake notification center whose clock the test sets.
#include "core/notifications/mobile_notification_controller.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/services/local_notifications.h"
#include "tests/fixtures/test_folder.h"

using namespace engine;

namespace {

constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;

// Day and hour must form a real date in December 2026, since the optional from FromCivil is
// dereferenced as it is.
DateTime At(int day, int hour) {
  return *DateTime::FromCivil(2026, 12, day, hour, 0, 0, DateTimeKind::Local);
}

// Answers with the given statuses, one per poll; the last one stays.
class ScriptedPermission final : public NotificationPermissionRequest {
 public:
  explicit ScriptedPermission(std::deque<NotificationPermission> statuses)
      : statuses_(std::move(statuses)) {}
  NotificationPermission Status() override {
    // The script must hold at least one status, because front() is read before the size is looked
    // at.
    NotificationPermission s = statuses_.front();
    if (statuses_.size() > 1) statuses_.pop_front();
    return s;
  }

 private:
  std::deque<NotificationPermission> statuses_;
};

class ReminderTest : public ::testing::Test {
 protected:
  // The clock stands at 10:00 on the 26th. The lambda holds the script by value and hands out a
  // copy, so each new permission request starts again from the first status.
  void Install(std::deque<NotificationPermission> statuses) {
    Notifications::SetCenter(std::make_unique<LocalNotifications>(
        "", nullptr, [] { return At(26, 10); },
        [statuses] { return std::make_unique<ScriptedPermission>(statuses); }));
  }
  void TearDown() override { Notifications::SetCenter(nullptr); }
  void StartController() {
    GameObject::Create("Reminders")->AddComponent<MobileNotificationController>();
    world.StepFrames(5);
  }
  LocalNotifications& Center() { return Notifications::Center(); }

  World world;
};

TEST_F(ReminderTest, AllowedAtTenSchedulesFourPmAndElevenTheNextDay) {
  Install({NotificationPermission::RequestPending, NotificationPermission::RequestPending,
           NotificationPermission::Allowed});
  StartController();
  auto pending = Center().Pending();
  ASSERT_EQ(pending.size(), 2u);
  // The first reminder comes 6 hours after the start, 10:00 to 16:00, and the second 25 hours
  // after it, which is 11:00 on the next day.
  EXPECT_EQ(pending[0].fireTime, At(26, 16));
  EXPECT_EQ(pending[0].title, "Hey Genius!");
  EXPECT_EQ(pending[0].text, "How Many Cards You Have Collected? Come and Collect Some Cards.");
  EXPECT_EQ(pending[0].channel, "K7V_Ret_Channel");
  EXPECT_EQ(pending[1].fireTime, At(27, 11));
  EXPECT_EQ(pending[1].title, "You're Awesome!");
  EXPECT_EQ(pending[1].text, "Continue Solving Those Brain Teasing Puzzels");

  ASSERT_EQ(Center().channelGroups().size(), 1u);
  EXPECT_EQ(Center().channelGroups()[0].id, "Main");
  EXPECT_EQ(Center().channelGroups()[0].name, "Vellumdrift Notifications");
  ASSERT_EQ(Center().channels().size(), 1u);
  const NotificationChannel& c = Center().channels()[0];
  EXPECT_EQ(c.id, "K7V_Ret_Channel");
  EXPECT_EQ(c.name, "Vellumdrift");
  EXPECT_EQ(c.description, "Vellumdrift Notifications");
  EXPECT_EQ(c.group, "Main");
  EXPECT_EQ(c.importance, NotificationImportance::High);
}

TEST_F(ReminderTest, AnyAnswerButAllowedSchedulesNothing) {
  for (auto status :
       {NotificationPermission::Denied, NotificationPermission::DeniedDontAskAgain,
        NotificationPermission::NotRequested, NotificationPermission::BlockedForThisApp}) {
    // A new center per status starts with no reminders and no channels, so the counts below belong
    // to this status alone.
    Install({NotificationPermission::RequestPending, status});
    StartController();
    EXPECT_TRUE(Center().Pending().empty());
    EXPECT_EQ(Center().channels().size(), 1u);  // the channel is registered all the same
  }
}

// Regression: every start used to add two more reminders, none ever replaced.
TEST_F(ReminderTest, AnyNumberOfStartsLeavesTwoReminders) {
  Install({NotificationPermission::Allowed});
  // The three starts share one center. The two reminders have fixed ids, so a later start replaces
  // the pair; without that there would be six.
  for (int start = 0; start < 3; ++start) StartController();
  auto pending = Center().Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, MobileNotificationController::kFirstReminderId);
  EXPECT_EQ(pending[1].id, MobileNotificationController::kSecondReminderId);
}

// The game closed past both reminders: at the next start neither greets the player who is back
// already; one line says so, and the pair is scheduled anew from now.
TEST_F(ReminderTest, RemindersDueWhileTheGameWasClosedAreDroppedAndThePairScheduledAnew) {
  const std::filesystem::path dir = hubline::testing::FreshFolder("reminders");
  const std::string file = (dir / "reminders.json").string();
  DateTime now = At(26, 10);
  RecordingNotificationPresenter* shown = nullptr;
  // Each call stands for a restart of the game: the new center takes up the reminders the last one
  // left in the file. The clock is captured by reference, so assigning to now moves it. shown
  // points at the presenter the center owns and is valid until the next center is set.
  auto open = [&] {
    auto presenter = std::make_unique<RecordingNotificationPresenter>();
    shown = presenter.get();
    Notifications::SetCenter(
        std::make_unique<LocalNotifications>(file, std::move(presenter), [&now] { return now; }));
  };
  open();
  StartController();
  ASSERT_EQ(Center().Pending().size(), 2u);

  struct Case {
    DateTime back;
    size_t dropped;
  };
  // At 20:00 on the 26th the 16:00 reminder is past and the one at 11:00 on the 27th is not, so
  // one is dropped. StartController then sets the pair to 02:00 and 21:00 on the 27th, and by
  // 09:00 on the 29th both are past.
  const Case cases[] = {{At(26, 20), 1}, {At(29, 9), 2}};  // past the first; past both
  for (const Case& c : cases) {
    now = c.back;
    // The capture begins before open(), as the line about dropped reminders is logged while the
    // center is being set up.
    LogCapture log;
    open();  // the next start
    EXPECT_TRUE(shown->shown.empty()) << "nothing is shown as the player comes back";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(std::to_string(c.dropped) + " reminder"), std::string::npos);
    StartController();
    auto pending = Center().Pending();
    ASSERT_EQ(pending.size(), 2u);
    const int64_t hour = 3600 * kTicksPerSecond;
    EXPECT_EQ(pending[0].fireTime.ticks, c.back.ticks + 6 * hour);
    EXPECT_EQ(pending[1].fireTime.ticks, c.back.ticks + 25 * hour);
  }
  // The center that keeps its reminders in this folder is released before the folder is deleted.
  Notifications::SetCenter(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
