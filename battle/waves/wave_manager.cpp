/*
 * Drives a level as a chain of delayed calls: Start picks the world and schedules the first
 * StartWave, which gives the spawner a callback to OnWaveComplete, which schedules the next
 * StartWave or ends the level. The wave index ties them together: it names the wave in play, and
 * once that wave completes it equals the number of waves done. The NotPlaying status breaks the
 * chain at either step.
 */
#include "battle/waves/wave_manager.h"

#include <cmath>
#include <cstdio>

#include "battle/ui/gameplay_ui_controller.h"
#include "battle/waves/enemy_spawner.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/services/reports.h"
#include "engine/ui/ui_text.h"

// Counts completed waves only: index 2 of 8 gives 0.25, and 1 is reached after the last wave
// completes.
float WaveManager::GetWorldProgress() const {
  const int n = waveCount();
  return n > 0 ? static_cast<float>(currentWaveInd_) / static_cast<float>(n) : 0;
}

std::string WaveManager::ClockText(float t) {
  // Written as a negation so that NaN, like a negative time, becomes 0. As an example of the
  // format, 125.9 gives "02:05".
  if (!(t > 0)) t = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(std::floor(t / 60)),
                static_cast<int>(std::floor(std::fmod(t, 60.0f))));
  return buf;
}

void WaveManager::Start() {
  levelStartTime_ = engine::Time::time();
  levelActive_ = true;
  if (worldWaves.empty()) {
    engine::Log::Error("WaveManager: no world waves; the battle has no enemies");
  } else {
    const int n = static_cast<int>(worldWaves.size());
    // The remainder of a negative number is negative in C++, hence the second step: with 3 worlds,
    // index -1 gives (-1 + 3) % 3 = 2, and index 4 gives 1.
    currentWorldWave_ = worldWaves[static_cast<size_t>(((GameManager::LoadedWorldInd % n) + n) % n)];
  }
  if (playTimeText) playTimeText->SetText(ClockText(0));
  Invoke(
      "StartWave", kFirstWaveDelay,
      [this] {
        // Has to precede StartWave, which returns at once under NotPlaying.
        GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
        StartWave();
      },
      engine::Clock::Real);
}

void WaveManager::Update() {
  if (!levelActive_ || GameManager::CurrentGameplayStatus() != GameplayStatus::Playing) return;
  // Measured from the start time, not summed per frame, so game time that passes under another
  // status is included when play resumes.
  playTime_ = engine::Time::time() - levelStartTime_;
  if (playTimeText) playTimeText->SetText(ClockText(playTime_));
}

void WaveManager::StartWave() {
  if (GameManager::CurrentGameplayStatus() == GameplayStatus::NotPlaying) return;
  // Also covers an empty world list, where the wave count is 0.
  if (currentWaveInd_ >= waveCount()) return;
  if (waveCountTxt)
    waveCountTxt->SetText("Wave " + std::to_string(currentWaveInd_ + 1) + " / " +
                          std::to_string(waveCount()));
  currentWave_ = currentWorldWave_.GetWaveData(currentWaveInd_);
  GameplayUiController* ui = GameplayUiController::Current();
  if (ui) ui->AddShopCoin(currentWave_.OfferedShopCoin);
  if (EnemySpawner* spawner = EnemySpawner::Get()) {
    engine::Ref<WaveManager> self(this);
    spawner->StartWave(currentWaveInd_, currentWave_, [self] {
      if (self) self->OnWaveComplete();
    });
  }
  // Listeners run after the coins are credited and the spawner has the wave.
  OnWaveStart.Invoke(currentWaveInd_);
  const std::string w = std::to_string(GameManager::LoadedWorldInd + 1);
  const std::string n = std::to_string(currentWaveInd_ + 1);
  engine::Reports::Send("analytics", "progression_start", {{"world", w}, {"wave", n}});
  engine::Reports::Send("sdk", "game_start", {{"level", w + "_" + n}});
}

void WaveManager::OnWaveComplete() {
  // Sound behaviour: after a defeat the level is over; a late completion is no win.
  if (GameManager::CurrentGameplayStatus() == GameplayStatus::NotPlaying) return;
  // From here the index is one past the finished wave. Finishing index 2 makes it 3: OnWaveEnd
  // gets 2, while the report uses 3 as the one-based number, matching the one sent at the start.
  ++currentWaveInd_;
  if (currentWaveInd_ < waveCount()) {
    Invoke("StartWave", kNextWaveDelay, [this] { StartWave(); });
  } else {
    // Freezes the clock at its last value. On the last wave LevelComplete runs before OnWaveEnd
    // and the reports.
    levelActive_ = false;
    if (GameplayUiController* ui = GameplayUiController::Current()) ui->LevelComplete();
  }
  OnWaveEnd.Invoke(currentWaveInd_ - 1);
  const std::string w = std::to_string(GameManager::LoadedWorldInd + 1);
  const std::string n = std::to_string(currentWaveInd_);
  GameplayUiController* ui = GameplayUiController::Current();
  engine::Reports::Send("analytics", "progression_complete", {{"world", w}, {"wave", n}});
  engine::Reports::Send("sdk", "game_finish",
                        {{"completion", "true"},
                         {"score", std::to_string(ui ? ui->ShopCoin() : 0)},
                         {"level", w + "_" + n}});
}
