/*
 * Keeps a list of pending reminders ordered by fire time, mirrors it to a JSON schedule file, and
 * hands each reminder to a presenter once the clock reaches its time. Construction loads the file
 * and then discards what is already overdue; from there Schedule adds entries and Poll, called
 * every frame, delivers them. Changes to the list after loading go through Save, so the file
 * follows memory. Presenter failures come back later and are picked up by polling, with a last
 * look at destruction. A process-wide center, replaceable at run time, gives the game one shared
 * instance.
 */
#include "engine/services/local_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/log.h"
#include "engine/storage/file_io.h"

namespace engine {
namespace {

// 1,048,576 bytes; a larger schedule file is set aside instead of parsed.
constexpr size_t kMaxScheduleBytes = 1 << 20;
constexpr auto kPollGap = std::chrono::milliseconds(500);

// Never reports RequestPending, so a caller that polls the status is done at its first look.
class AllowedAtOnce final : public NotificationPermissionRequest {
 public:
  NotificationPermission Status() override { return NotificationPermission::Allowed; }
};

// Turns one JSON entry into a notification, or nullopt if a field is missing, has the wrong type
// or is out of range. The caller treats nullopt as a broken file, not as an entry to skip.
std::optional<LocalNotification> ReadEntry(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  // Points into j, so the result lives only as long as j; null means the key is absent or not a
  // string.
  auto text = [&](const char* key) -> const nlohmann::json* {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? &*it : nullptr;
  };
  auto id = j.find("id");
  auto ticks = j.find("fireTicks");
  if (id == j.end() || !id->is_number_integer() || ticks == j.end() ||
      !ticks->is_number_integer() || !text("channel") || !text("title") || !text("text")) {
    return std::nullopt;
  }
  const int64_t t = ticks->get<int64_t>();
  const int64_t i = id->get<int64_t>();
  // Checked at 64 bits before the narrowing cast below: an id of 2147483648 is refused here rather
  // than wrapping to a negative one that could match another reminder.
  if (t < 0 || t > DateTime::kMaxTicks || i < INT32_MIN || i > INT32_MAX) return std::nullopt;
  LocalNotification n;
  n.id = static_cast<int>(i);
  n.channel = text("channel")->get<std::string>();
  n.title = text("title")->get<std::string>();
  n.text = text("text")->get<std::string>();
  // The file holds bare ticks, so the local kind is put back here.
  n.fireTime = DateTime{t, DateTimeKind::Local};
  return n;
}

}  // namespace

LocalNotifications::LocalNotifications(std::string scheduleFile,
                                       std::unique_ptr<NotificationPresenter> presenter,
                                       LocalClock clock, PermissionFactory permissions)
    : file_(std::move(scheduleFile)),
      presenter_(presenter ? std::move(presenter)
                           : std::make_unique<RecordingNotificationPresenter>()),
      clock_(clock ? std::move(clock) : LocalClock(&DateTime::Now)),
      permissions_(permissions ? std::move(permissions) : PermissionFactory([] {
        return std::unique_ptr<NotificationPermissionRequest>(new AllowedAtOnce());
      })) {
  Load();
  // A reminder that came due while the game was closed would greet a player who is back
  // already: it goes, and the game schedules its reminders anew.
  DropOverdue();
}

LocalNotifications::~LocalNotifications() {
  // Finish must come first: it lets the presenter work through its queue, so a failure from the
  // last shows is there for LogFailure to take.
  presenter_->Finish();
  LogFailure();
}

bool LocalNotifications::PlatformHasLocalNotifications() {
  // Android and this desktop, with or without a window, both keep local notifications.
  return true;
}

DateTime LocalNotifications::Now() const {
  return clock_();
}

void LocalNotifications::RegisterNotificationChannelGroup(const NotificationChannelGroup& group) {
  auto it =
      std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g.id == group.id; });
  if (it != groups_.end())
    *it = group;
  else
    groups_.push_back(group);
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
}

std::unique_ptr<NotificationPermissionRequest> LocalNotifications::RequestPermission() {
  return permissions_();
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
  std::erase_if(pending_, [&](const auto& n) { return n.id == notification.id; });
  pending_.push_back(notification);
  // The sort is stable, so equal fire times keep their insertion order. With ids 1 and 2 both at
  // 10:00, scheduling 1 again for 10:00 moves it behind 2.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  Save();
}

std::vector<LocalNotification> LocalNotifications::Pending() const {
  return pending_;
}

int LocalNotifications::DeliverDue() {
  const DateTime now = Now();
  std::vector<LocalNotification> due;
  std::erase_if(pending_, [&](const auto& n) {
    // A reminder set for exactly now counts as due; DropOverdue draws the same boundary.
    if (n.fireTime > now) return false;
    due.push_back(n);
    return true;
  });
  if (due.empty()) return 0;
  // Out of the schedule before showing: a reminder that cannot be shown is not tried forever.
  Save();
  for (const auto& n : due) presenter_->Show(n);
  return static_cast<int>(due.size());
}

int LocalNotifications::DropOverdue() {
  const DateTime now = Now();
  const size_t before = pending_.size();
  std::erase_if(pending_, [&](const auto& n) { return n.fireTime <= now; });
  const int dropped = static_cast<int>(before - pending_.size());
  if (dropped == 0) return 0;
  Save();
  Log::Info(std::to_string(dropped) + " reminder(s) came due while the game was closed; dropped");
  return dropped;
}

void LocalNotifications::Poll() {
  // The steady clock paces the polling, so changing the wall clock cannot stall it; whether a
  // reminder is due is still judged by clock_. nextPoll_ starts at the clock's epoch, which lets
  // the first call deliver.
  auto clockNow = std::chrono::steady_clock::now();
  if (clockNow >= nextPoll_) {
    nextPoll_ = clockNow + kPollGap;
    DeliverDue();
  }
  LogFailure();
}

void LocalNotifications::LogFailure() {
  // The failure is taken even when it will not be logged, which empties the presenter's slot each
  // time.
  if (auto failure = presenter_->TakeFailure(); failure && !failureLogged_) {
    failureLogged_ = true;  // said once: without a notification service every show fails
    Log::Warning("Cannot show the reminder notification: " + *failure);
  }
}

void LocalNotifications::Load() {
  if (file_.empty() || !FileExists(file_)) return;
  FileContents contents = ReadWholeFile(file_, kMaxScheduleBytes);
  // A schedule that is there but broken is kept as "<file>.bad" before the next save replaces it.
  auto setAside = [&](const std::string& problem) {
    pending_.clear();
    if (!MoveFileAside(file_, "the reminder schedule " + problem + "; starting with none"))
      Log::Warning("The reminder schedule " + file_ + " " + problem + "; starting with none");
  };
  if (contents.status == ReadFileStatus::TooLarge) return setAside("is too large");
  if (contents.status != ReadFileStatus::Ok) {
    Log::Warning("Cannot read the reminder schedule " + file_ + ": " + contents.error +
                 "; starting with none");
    // Unlike a broken file, an unreadable one stays where it is.
    return;
  }
  nlohmann::json root = nlohmann::json::parse(contents.bytes, nullptr, /*allow_exceptions=*/false);
  // Parsing without exceptions yields a discarded value for malformed text; that is not an object,
  // so it ends in the same branch as a wrong layout.
  auto list = root.is_object() ? root.find("notifications") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array())
    return setAside("is not a notification list");
  for (const auto& entry : *list) {
    auto n = ReadEntry(entry);
    // One bad entry rejects the whole file: if the second of three is broken, setAside also clears
    // the first, already read.
    if (!n) return setAside("has a broken entry");
    // The last entry with a given id wins, as in Schedule.
    std::erase_if(pending_, [&](const auto& p) { return p.id == n->id; });
    pending_.push_back(*n);
  }
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
}

void LocalNotifications::Save() const {
  if (file_.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : pending_) {
    list.push_back({{"id", n.id},
                    {"channel", n.channel},
                    {"title", n.title},
                    {"text", n.text},
                    {"fireTicks", n.fireTime.ticks}});
  }
  std::string text = nlohmann::json{{"notifications", list}}.dump(2) + "\n";
  // The schedule is made anew at every start, so a write lost to a power cut costs nothing;
  // skipping the disk syncs keeps the start, which schedules the pair, quick.
  WriteFileAtomically(file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                      SyncMode::NoSync);
}

void RecordingNotificationPresenter::Show(const LocalNotification& notification) {
  // failWith stays set, so later shows fail too, and nothing is added to shown.
  if (failWith) {
    failure_ = failWith;
    return;
  }
  shown.push_back(notification);
}

std::optional<std::string> RecordingNotificationPresenter::TakeFailure() {
  return std::exchange(failure_, std::nullopt);
}

namespace {
std::unique_ptr<LocalNotifications>& CurrentCenter() {
  static std::unique_ptr<LocalNotifications> center =
      std::make_unique<LocalNotifications>("", nullptr);
  return center;
}
}  // namespace

LocalNotifications& Notifications::Center() {
  return *CurrentCenter();
}

void Notifications::SetCenter(std::unique_ptr<LocalNotifications> center) {
  // Assigning destroys the previous center, which finishes its presenter, so references obtained
  // earlier from Center() no longer hold. Passing null installs a fresh recording center, so
  // Center() always has one to return.
  CurrentCenter() = center ? std::move(center) : std::make_unique<LocalNotifications>("", nullptr);
}

}  // namespace engine
