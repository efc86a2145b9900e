/*
 * Turns a reachability test and a series of pings into one shared online answer. Without a route
 * the answer is false at once; otherwise a coroutine polls the targets in turn, and the first
 * reply makes it true. Each pending answer stays in running_ until Complete settles it, so
 * OnDisable can still answer its waiters.
 */
#include "toolkit/connectivity/internet_checker.h"

#include "engine/base/log.h"
#include "engine/net/network.h"

namespace Quorlin {
namespace {

void LogPingNotPermittedOnce() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  engine::Log::Warning(
      "This system does not allow unprivileged ICMP echo (net.ipv4.ping_group_range); "
      "connectivity checks answer offline");
}

}  // namespace

OnlineAnswer InternetChecker::CheckNetwork() {
  if (engine::Network::Reachability().Current() == engine::NetworkReachability::NotReachable) {
    OnlineAnswer answer;
    Complete(answer, false);
    return answer;
  }
  return CheckPing();
}

OnlineAnswer InternetChecker::CheckPing() {
  OnlineAnswer task;
  running_.push_back(task);
  if (!StartCoroutine(Ping(task, Timeout))) Complete(task, false);
  return task;
}

engine::Routine InternetChecker::Ping(OnlineAnswer task, float budget) {
  for (size_t target = 0; target < _theListOfIPs.size(); ++target) {
    std::unique_ptr<engine::PingRequest> ping =
        engine::Network::Ping().Start(_theListOfIPs[target]);
    for (;;) {
      if (ping->isDone()) {
        Complete(task, true);
        co_return;
      }
      if (ping->notPermitted()) {
        LogPingNotPermittedOnce();
        Complete(task, false);
        co_return;
      }
      // The budget carries over between targets: once the first has used it up, the next ping gets
      // one look right after starting, with no wait.
      if (budget <= 0) break;
      budget -= kLookInterval;  // in single precision: 1 gives exactly ten looks of 0.1 s
      co_await engine::WaitForSeconds(kLookInterval);
    }
  }
  Complete(task, false);
}

// The first value wins; later calls only prune finished answers from running_.
void InternetChecker::Complete(OnlineAnswer& task, bool value) {
  if (!task.state_->done) {
    task.state_->done = true;
    task.state_->value = value;
  }
  std::erase_if(running_, [](const OnlineAnswer& a) { return a.isDone(); });
}

void InternetChecker::OnDisable() {
  // Moved out first because Complete erases from running_, which would invalidate this loop's
  // iterators.
  std::vector<OnlineAnswer> running = std::move(running_);
  running_.clear();
  for (auto& task : running) Complete(task, false);
}

}  // namespace Quorlin
