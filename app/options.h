#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenshotRequest {
  double seconds = 0;  // game time at which the frame is written (finite, 0 or more)
  std::string file;
};

struct Options {
  bool headless = false;
  int frames = -1;      // -1: run until the window closes
  std::string dataDir;  // empty: the platform's per-user folder
  int width = 540;
  int height = 960;
  std::vector<ScreenshotRequest> screenshots;
  std::optional<unsigned long long> seed;
  bool debug = false;
  int battleWorld = -1;    // >= 0: start straight in the battle of this world
  std::string reportFile;  // non-empty: write the battle's summary (JSON) there at exit
  bool untilLevelEnd = false;
  // The game plays itself through pointer input, its choices drawn from this seed.
  std::optional<unsigned long long> autoplaySeed;
  // Print how long each start-up phase took.
  bool profileStart = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
