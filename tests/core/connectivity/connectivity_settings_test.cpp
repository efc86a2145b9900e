/*
 * Checks the connectivity settings loader on two paths: the shipped JSON, with and without the
 * environment variable that replaces its address, and broken texts written to a scratch file,
 * which must give the defaults. The variable belongs to the whole process, so each test clears it
 * before loading.
 */
#include "core/connectivity/connectivity_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

namespace {

std::string Write(const std::string& name, const std::string& text) {
  auto path = hubline::testing::FilePath(name);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // caller loads the path.
  std::ofstream(path) << text;
  return path.string();
}

TEST(ConnectivitySettings, ShippedFileReadsAndTheVariableOverridesTheAddress) {
  unsetenv(kConnectivityUrlVariable);
  ConnectivitySettings shipped =
      ConnectivitySettings::Load(HUBLINE_SOURCE_DIR "/content/connectivity.json");
  EXPECT_EQ(shipped.address.rfind("https://", 0), 0u);
  EXPECT_EQ(shipped.checkInterval, 5);
  EXPECT_EQ(shipped.pingTargets.size(), 2u);
  EXPECT_GT(shipped.pingTimeout, 0);
  EXPECT_FALSE(shipped.addressOverridden);

  setenv(kConnectivityUrlVariable, "http://127.0.0.1:9/", 1);
  ConnectivitySettings overridden =
      ConnectivitySettings::Load(HUBLINE_SOURCE_DIR "/content/connectivity.json");
  unsetenv(kConnectivityUrlVariable);
  EXPECT_EQ(overridden.address, "http://127.0.0.1:9/");
  EXPECT_TRUE(overridden.addressOverridden);
}

TEST(ConnectivitySettings, ABrokenFileLogsOneLineAndGivesTheDefaults) {
  unsetenv(kConnectivityUrlVariable);
  const std::string bad[] = {
      "not json",
      R"({"watchdog": {"address": "", "checkInterval": 5, "requestTimeout": 10},
          "ping": {"targets": ["a"], "timeout": 1}})",
      R"({"watchdog": {"address": "https://a/", "checkInterval": -1, "requestTimeout": 10},
          "ping": {"targets": ["a"], "timeout": 1}})",
      R"({"watchdog": {"address": "https://a/", "checkInterval": 5, "requestTimeout": 10},
          "ping": {"targets": [3], "timeout": 1}})",
  };
  for (const auto& text : bad) {
    engine::LogCapture log;
    ConnectivitySettings s = ConnectivitySettings::Load(Write("hubline_connectivity.json", text));
    EXPECT_EQ(log.lines().size(), 1u) << text;
    // One bad value drops the whole file: the last text has a usable address and only a wrong ping
    // target, yet the default address comes back.
    EXPECT_EQ(s.address, ConnectivitySettings{}.address);
    EXPECT_EQ(s.checkInterval, 5);
  }
}

}  // namespace
