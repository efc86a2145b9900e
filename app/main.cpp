#include "engine/base/log.h"
int main() {
  engine::Log::Info("Hubline");
  return 0;
}
