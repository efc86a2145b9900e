#pragma once
// Process-wide facts the game asks of the platform.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxDesktop, Android, Headless };

class Application {
 public:
  // The per-user folder where the game keeps its saves (no trailing slash).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // Folder of the authored content (content/ of the source tree unless set).
  static const std::string& contentPath();
  static void SetContentPath(std::string path);

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);
  static bool isHeadless() { return platform() == RuntimePlatform::Headless; }

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool screenSleepAllowed();
  static void SetScreenSleepAllowed(bool allowed);

  // Screen size in pixels (the window or the headless canvas).
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);

  static void Quit(int status = 0);
  static bool quitRequested();
  static int exitStatus();
  static void ResetQuit();
};

}  // namespace engine
