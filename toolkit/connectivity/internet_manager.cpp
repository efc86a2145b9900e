#include "toolkit/connectivity/internet_manager.h"

#include "engine/base/log.h"

namespace Quorlin {

void InternetManager::Start() {
  if (!InternetChecker) {
    engine::Log::Warning("InternetManager has no InternetChecker; nothing is checked");
    return;
  }
  answer_ = InternetChecker->CheckNetwork();
  StartCoroutine(WriteAnswer());
}

// The answer is kept on the component, not in the routine: the routine ends with it.
engine::Routine InternetManager::WriteAnswer() {
  co_await engine::WaitUntil([this] { return answer_.isDone(); });
  engine::Log::Info(std::string("Is online: ") + (answer_.result() ? "True" : "False"));
}

}  // namespace Quorlin
