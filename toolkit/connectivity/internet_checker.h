#pragma once
// Answers, asynchronously, whether the device is online: the platform must report a network
// route, and then a ping to one of the targets, tried in order, must be answered within the
// time budget. The budget and the target index belong to each check, so one slow check never
// makes later or concurrent ones report offline.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "toolkit/quorlin/singleton_behaviour.h"

namespace Quorlin {

// The answer of a check, read once it is done (main thread only).
class OnlineAnswer {
 public:
  bool isDone() const { return state_->done; }
  bool result() const { return state_->value; }

 private:
  friend class InternetChecker;
  struct State {
    bool done = false;
    bool value = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class InternetChecker : public SingletonBehaviour<InternetChecker> {
 public:
  // Seconds each check may spend waiting for unanswered pings (set on the scene object).
  float Timeout = 0;
  static constexpr float kLookInterval = 0.1f;

  OnlineAnswer CheckNetwork();

  void SetTargets(std::vector<std::string> targets) { _theListOfIPs = std::move(targets); }
  const std::vector<std::string>& targets() const { return _theListOfIPs; }

  // A check still running when its object goes away (or is deactivated, which ends its
  // routine too) answers false instead of leaving its waiter waiting.
  void OnDisable() override;

 private:
  OnlineAnswer CheckPing();
  engine::Routine Ping(OnlineAnswer task, float budget);
  void Complete(OnlineAnswer& task, bool value);

  // First a public DNS resolver's IPv4 address, then a public web host's name.
  std::vector<std::string> _theListOfIPs{"9.9.9.9", "example.com"};
  std::vector<OnlineAnswer> running_;
};

}  // namespace Quorlin
