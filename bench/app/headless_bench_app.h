#pragma once
// The start every whole-game bench shares: a fresh data folder of its own, a headless
// application of the given size with the log quiet, and the options of a headless run.
#include <filesystem>
#include <string>

#include "app/options.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

inline app::Options StartHeadlessBenchApp(const std::string& folder, int width, int height) {
  const auto dir = hubline::testing::FreshFolder(folder);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir.string());
  engine::Application::SetPlatform(engine::RuntimePlatform::Headless);
  engine::Application::SetScreenSize(width, height);
  engine::Log::SetEcho(false);
  app::Options options;
  options.headless = true;
  options.width = width;
  options.height = height;
  return options;
}
