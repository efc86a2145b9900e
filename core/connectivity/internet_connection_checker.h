#pragma once
// Keeps a flag that says whether the internet is reachable: a page is fetched every
// `checkInterval` seconds of game time, and a watchdog marks the connection unavailable and
// restarts the checking when no check has completed for 10 s. Lives for the whole run: it
// keeps its object across scene loads, and a later copy destroys its own object.
#include <memory>
#include <string>

#include "engine/net/http_fetch.h"
#include "engine/routine/routine.h"
#include "engine/scene/world.h"

class InternetConnectionChecker : public engine::Component {
 public:
  static constexpr float kWatchdogSeconds = 10;

  // ---- settings (authored) ----
  float checkInterval = 5;
  std::string address;
  float requestTimeout = 10;  // seconds a fetch may take before it ends with an error

  static InternetConnectionChecker* GetInstance() { return instance.get(); }
  bool IsInternetAvailable() const { return isInternetAvailable; }
  void SetRunInternetCheckLoop(bool flag) { runInternetCheckLoop = flag; }

  void Awake() override;
  void Start() override;

  // For tests and the console: how many fetches were started.
  int fetchesStarted() const { return fetchesStarted_; }

 private:
  engine::Routine CheckInternetConnectionRepeatedly();
  engine::Routine CheckInternetConnection();
  engine::Routine MonitorUpdateTimeout();

  static inline engine::Ref<InternetConnectionChecker> instance;
  bool runInternetCheckLoop = false;
  bool isInternetAvailable = false;
  engine::RoutineHandle CheckConnection;
  engine::RoutineHandle CheckInternet;
  float lastUpdateTime = 0;
  int fetchesStarted_ = 0;
};
