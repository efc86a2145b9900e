// A child process saves in a loop and is killed at random moments; the file it leaves must
// always read back as the whole old or the whole new record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/save/save_load_manager.h"
#include "tests/core/save/save_test_support.h"

namespace {

PlayerData Version(int world) {
  PlayerData p;
  std::vector<int32_t> ids;
  for (int i = 0; i < 200 + world * 50; ++i) ids.push_back(i);  // files of different lengths
  p.InitializeData(ids);
  p.currentWorldId = world;
  return p;
}

class CrashSafetyTest : public DataFolderTest {};

TEST_F(CrashSafetyTest, KilledSaverLeavesAWholeOldOrNewRecord) {
  const PlayerData a = Version(1);
  const PlayerData b = Version(2);
  ASSERT_TRUE(SaveLoadManager::SavePlayerData(a));
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMicros(200, 20000);
  for (int round = 0; round < 25; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0;; ++i) SaveLoadManager::SavePlayerData(i % 2 == 0 ? b : a);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    auto loaded = SaveLoadManager::LoadPlayerDataData();
    ASSERT_EQ(loaded.status, LoadStatus::Loaded) << "round " << round << ": " << loaded.problem;
    EXPECT_TRUE(*loaded.record == a || *loaded.record == b) << "round " << round;
  }
}

}  // namespace
