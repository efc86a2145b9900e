// Hubline: the game's entry point. Parses the command line and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/options.h"
#include "app/start_profile.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "hubline: %s\n\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  if (parsed.options.profileStart) app::start_profile::Enable();
  return app::RunGame(parsed.options);
}
