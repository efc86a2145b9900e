/*
 * Keeps the process-wide settings in one struct held by a function, built with its defaults on
 * first use, so no static start-up order matters. Setters overwrite its fields and getters read
 * them back; both paths are returned as references into it, so a held reference shows later
 * changes. Quitting is only recorded here, as a flag and a status for a caller to poll.
 */
#include "engine/base/application.h"

#include <utility>

namespace engine {
namespace {
struct State {
  std::string dataPath = ".";
#ifdef HUBLINE_SOURCE_DIR
  std::string contentPath = std::string(HUBLINE_SOURCE_DIR) + "/content";
#else
  std::string contentPath = "content";
#endif
  RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
  int targetFrameRate = -1;
  bool sleepAllowed = true;
  int width = 540, height = 960;
  bool quit = false;
  int status = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::string& Application::persistentDataPath() {
  return S().dataPath;
}
// Strips every trailing slash but stops at one character: "/save//" becomes "/save", while the
// root "/" stays as it is.
void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  S().dataPath = std::move(path);
}
const std::string& Application::contentPath() {
  return S().contentPath;
}
void Application::SetContentPath(std::string path) {
  S().contentPath = std::move(path);
}
RuntimePlatform Application::platform() {
  return S().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
  S().platform = p;
}
int Application::targetFrameRate() {
  return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  S().targetFrameRate = fps;
}
bool Application::screenSleepAllowed() {
  return S().sleepAllowed;
}
void Application::SetScreenSleepAllowed(bool allowed) {
  S().sleepAllowed = allowed;
}
int Application::screenWidth() {
  return S().width;
}
int Application::screenHeight() {
  return S().height;
}
void Application::SetScreenSize(int width, int height) {
  S().width = width;
  S().height = height;
}
// A repeated call replaces the earlier status.
void Application::Quit(int status) {
  S().quit = true;
  S().status = status;
}
bool Application::quitRequested() {
  return S().quit;
}
int Application::exitStatus() {
  return S().status;
}
void Application::ResetQuit() {
  S().quit = false;
  S().status = 0;
}

}  // namespace engine
