#include "toolkit/connectivity/internet_manager.h"

#include "engine/base/log.h"

namespace Quorlin {

void InternetManager::Start() {
  if (!InternetChecker) {
    engine::Log::Warning("InternetManager has no InternetChecker; nothing is checked");
    return;
  }
  StartCoroutine(WriteAnswer(InternetChecker->CheckNetwork()));
}

engine::Routine InternetManager::WriteAnswer(OnlineAnswer answer) {
  co_await engine::WaitUntil([answer] { return answer.isDone(); });
  engine::Log::Info(std::string("Is online: ") + (answer.result() ? "True" : "False"));
}

}  // namespace Quorlin
