// The notification center's schedule file and delivery, on an injected local clock and a
// recording presenter.
#include "engine/services/local_notifications.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

using namespace engine;

namespace {

// The result is dereferenced unchecked, so day and hour must form a real time in December.
DateTime At(int day, int hour) {
  return *DateTime::FromCivil(2026, 12, day, hour, 0, 0, DateTimeKind::Local);
}

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = hubline::testing::FreshFolder("notifications");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = (dir / "reminders.json").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A center over the schedule file, its clock reading `now`.
  std::unique_ptr<LocalNotifications> Open() {
    auto presenter = std::make_unique<RecordingNotificationPresenter>();
    // Taken before the move, since the center owns the presenter from then on. The pointer is good
    // only while that center lives, and each Open() points it at the newest one.
    shown = presenter.get();
    // The clock reads the fixture's field at every call, so assigning `now` moves time for a
    // center that is already open.
    return std::make_unique<LocalNotifications>(file, std::move(presenter), [this] { return now; });
  }

  std::filesystem::path dir;
  std::string file;
  DateTime now = At(26, 10);
  RecordingNotificationPresenter* shown = nullptr;
};

TEST_F(LocalNotificationsTest, SchedulingAnIdAgainReplacesItsPendingNotification) {
  auto center = Open();
  for (int start = 0; start < 3; ++start) {
    center->Schedule({1, "c", "first", "a", At(26, 16)});
    center->Schedule({2, "c", "second", "b", At(27, 11)});
  }
  // The seventh call, but still only two ids, so two entries remain and id 1 carries the last
  // title given.
  center->Schedule({1, "c", "first again", "a", At(26, 17)});
  auto pending = center->Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].title, "first again");
  EXPECT_EQ(pending[1].title, "second");
}

TEST_F(LocalNotificationsTest, ASetScheduledAtOnceReplacesByIdLaterWinsAndReachesTheFile) {
  auto center = Open();
  center->Schedule(std::span<const LocalNotification>());
  EXPECT_FALSE(std::filesystem::exists(file)) << "an empty set writes nothing";
  center->Schedule({1, "c", "old first", "a", At(26, 12)});
  const LocalNotification set[] = {{2, "c", "second", "b", At(27, 11)},
                                   {1, "c", "first", "a", At(26, 16)},
                                   {2, "c", "second again", "b", At(27, 12)}};
  center->Schedule(set);
  for (const auto& pending : {center->Pending(), Open()->Pending()}) {
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, "first");
    EXPECT_EQ(pending[1].title, "second again");
    EXPECT_EQ(pending[1].fireTime, At(27, 12));
  }
}

TEST_F(LocalNotificationsTest, TheScheduleOutlivesTheGameAndWhatCameDueWhileClosedIsDropped) {
  {
    auto center = Open();
    center->Schedule({1, "c", "soon", "a", At(26, 16)});
    center->Schedule({2, "c", "later", "b", At(27, 11)});
  }
  now = At(26, 20);  // the game was closed in between
  LogCapture log;
  auto center = Open();  // the player is back: the one that came due is not shown now
  RecordingNotificationPresenter* presenter = shown;
  EXPECT_TRUE(presenter->shown.empty());
  EXPECT_EQ(log.lines().size(), 1u);
  ASSERT_EQ(center->Pending().size(), 1u);
  EXPECT_EQ(center->Pending()[0].title, "later");
  EXPECT_EQ(center->DeliverDue(), 0);
  EXPECT_EQ(Open()->Pending().size(), 1u) << "dropped from the file too";
  EXPECT_EQ(log.lines().size(), 1u) << "nothing more to drop";

  // The other comes due while the game runs.
  now = At(27, 11);
  EXPECT_EQ(center->DeliverDue(), 1);
  ASSERT_EQ(presenter->shown.size(), 1u);
  EXPECT_EQ(presenter->shown.back().title, "later");
  EXPECT_TRUE(Open()->Pending().empty());  // delivered ones left the file
}

TEST_F(LocalNotificationsTest, ABrokenScheduleFileLogsOneLineAndStartsEmpty) {
  const char* broken[] = {
      "{ not json",
      R"({"notifications": 3})",
      R"({"notifications": [{"id": 1, "channel": "c", "title": "t", "text": "x"}]})",
      R"({"notifications": [{"id": 1, "channel": "c", "title": "t", "text": "x", "fireTicks": -5}]})",
  };
  for (size_t i = 0; i < std::size(broken); ++i) {
    const char* text = broken[i];
    std::ofstream(file) << text;
    LogCapture log;
    auto center = Open();
    EXPECT_EQ(log.lines().size(), 1u) << text;
    EXPECT_TRUE(center->Pending().empty()) << text;
    center->Schedule({1, "c", "t", "x", At(26, 16)});  // and the file is whole again
    EXPECT_EQ(Open()->Pending().size(), 1u);
    // What was there is kept aside, one copy per broken file, before the save replaced it.
    std::string copy = file + ".bad";
    if (i > 0) copy.append(".").append(std::to_string(i));
    std::ifstream in(copy);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, text) << copy;
  }
}

TEST_F(LocalNotificationsTest, APipeAtTheScheduleIsNotWaitedOn) {
  alarm(20);  // a blocking open would hang here; the alarm ends the test instead
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  auto center = Open();
  EXPECT_TRUE(center->Pending().empty());
  center->Schedule({1, "c", "t", "x", At(26, 16)});  // a real file takes the pipe's place
  EXPECT_EQ(Open()->Pending().size(), 1u);
  alarm(0);
}

TEST_F(LocalNotificationsTest, AFailedShowIsLoggedOnceAndTheGameGoesOn) {
  auto center = Open();
  shown->failWith = "no session bus";
  // Both times are an hour before the clock's 10:00, so both are due already.
  center->Schedule({1, "c", "a", "x", At(26, 9)});
  center->Schedule({2, "c", "b", "x", At(26, 9)});
  LogCapture log;
  center->Poll();
  center->Poll();
  // Two notifications and two polls still give one line; the failed ones are dropped rather than
  // kept for another try.
  EXPECT_EQ(log.Count("no session bus"), 1u);
  EXPECT_TRUE(center->Pending().empty());
}

TEST_F(LocalNotificationsTest, DesktopPermissionIsAllowedAtOnce) {
  auto center = Open();
  EXPECT_EQ(center->RequestPermission()->Status(), NotificationPermission::Allowed);
  EXPECT_TRUE(LocalNotifications::PlatformHasLocalNotifications());
}

// The real presenter with no session bus at all (as on CI): it fails, quickly, on its worker.
TEST(DesktopNotificationPresenter, WithoutASessionBusAShowFailsWithoutBlocking) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* display = std::getenv("DISPLAY");
  // With a desktop present the show could succeed, and no failure would ever come. A variable that
  // is set but empty counts as absent.
  if ((bus && *bus) || (display && *display)) GTEST_SKIP() << "a desktop session is present";
  DesktopNotificationPresenter presenter("Hubline tests");
  presenter.Show({1, "c", "title", "text", {}});
  std::optional<std::string> failure;
  // Show reports nothing itself, so the failure is polled for: at most 500 waits of 10 ms, about
  // five seconds, ending early once it arrives.
  for (int i = 0; i < 500 && !failure; ++i) {
    failure = presenter.TakeFailure();
    if (!failure) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(failure.has_value());
}

// Its worker starts with the first show, not with the game, and nothing is shown after the end.
TEST(DesktopNotificationPresenter, StartsNoThreadUntilAShowAndShowsNothingAfterFinishing) {
  auto threads = [] {
    std::error_code ec;
    return std::distance(std::filesystem::directory_iterator("/proc/self/task", ec),
                         std::filesystem::directory_iterator());
  };
  if (threads() == 0) GTEST_SKIP() << "no /proc to count this process's threads";
  const auto before = threads();
  {
    DesktopNotificationPresenter presenter("Hubline tests");
    EXPECT_EQ(threads(), before);
    presenter.Finish();
    presenter.Show({1, "c", "title", "text", {}});
    EXPECT_EQ(threads(), before) << "a show after the end starts nothing";
    EXPECT_FALSE(presenter.TakeFailure().has_value());
  }
  EXPECT_EQ(threads(), before);
}

}  // namespace
