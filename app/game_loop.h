#pragma once
#include "app/options.h"

namespace app {

// Sets up the platform for the options, runs frames until asked to stop, and returns the exit
// status (0 on a clean exit, non-zero on a fatal error).
int RunGame(const Options& options);

}  // namespace app
