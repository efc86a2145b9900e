/*
 * Runs two routines side by side: one fetches the page, waits for the fetch to end and then
 * pauses, the other looks at lastUpdateTime every frame. The first moves that time on after each
 * fetch, whether it succeeded or failed. When the time is 10 s old, the second clears the flag and
 * replaces the first.
 */
#include "core/connectivity/internet_connection_checker.h"

#include "engine/net/network.h"
#include "engine/time/time.h"

void InternetConnectionChecker::Awake() {
  if (instance && !instance.Is(this)) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void InternetConnectionChecker::Start() {
  if (!instance.Is(this)) return;  // a later copy on its way out
  runInternetCheckLoop = true;
  lastUpdateTime = engine::Time::time();
  CheckConnection = StartCoroutine(CheckInternetConnectionRepeatedly());
  StartCoroutine(MonitorUpdateTimeout());
}

engine::Routine InternetConnectionChecker::CheckInternetConnectionRepeatedly() {
  while (runInternetCheckLoop) {
    // A loop restarted by the monitor may find the former loop's fetch still pending. Stopping it
    // also releases its request, so the old result can't overwrite the flag.
    if (CheckInternet) StopCoroutine(CheckInternet);
    CheckInternet = StartCoroutine(CheckInternetConnection());
    const engine::RoutineHandle fetch = CheckInternet;
    co_await engine::WaitWhile([fetch] {
      auto* routines = engine::RoutineScheduler::Current();
      return routines && routines->IsRunning(fetch);
    });
    lastUpdateTime = engine::Time::time();
    co_await engine::WaitForSeconds(checkInterval);
  }
}

engine::Routine InternetConnectionChecker::CheckInternetConnection() {
  ++fetchesStarted_;
  // Owned by this routine: stopping the routine aborts and releases the request.
  std::unique_ptr<engine::HttpRequest> request =
      engine::Network::Http().Get(address, requestTimeout);
  co_await engine::WaitUntil([r = request.get()] { return r->isDone(); });
  isInternetAvailable = request->error().empty();
}

engine::Routine InternetConnectionChecker::MonitorUpdateTimeout() {
  for (;;) {
    if (engine::Time::time() - lastUpdateTime >= kWatchdogSeconds) {
      isInternetAvailable = false;
      StopCoroutine(CheckConnection);
      CheckConnection = StartCoroutine(CheckInternetConnectionRepeatedly());
      // Gives the new loop its own 10 s; otherwise the very next frame would restart it again.
      lastUpdateTime = engine::Time::time();
    }
    co_await engine::NextFrame();
  }
}
