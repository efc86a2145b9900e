#include "battle/waves/wave_manager.h"

#include "core/game_manager.h"

float WaveManager::GetWorldProgress() const {
  return waveCount > 0 ? static_cast<float>(currentWaveInd_) / static_cast<float>(waveCount) : 0;
}

void WaveManager::Start() {
  Invoke(
      "StartWave", 0.5f,
      [this] {
        GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
        StartWave();
      },
      engine::Clock::Real);
}

void WaveManager::StartWave() {
  if (GameManager::CurrentGameplayStatus() == GameplayStatus::NotPlaying) return;
  OnWaveStart.Invoke(currentWaveInd_);
}
