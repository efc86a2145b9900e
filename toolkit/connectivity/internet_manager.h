#pragma once
// Runs one connectivity check when it starts and writes the answer to the console.
#include "engine/routine/routine.h"
#include "engine/scene/world.h"
#include "toolkit/connectivity/internet_checker.h"

namespace Quorlin {

class InternetManager : public engine::Component {
 public:
  void SetInternetChecker(Quorlin::InternetChecker* checker) { InternetChecker = checker; }
  void Start() override;

 private:
  engine::Routine WriteAnswer();
  engine::Ref<Quorlin::InternetChecker> InternetChecker;
  OnlineAnswer answer_;
};

}  // namespace Quorlin
