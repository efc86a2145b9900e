#pragma once
// Runs the waves of the loaded world: play starts 0.5 s of real time after it starts; each
// wave start credits the wave's shop coins, hands the wave (with the world's multipliers) to
// the spawner, raises OnWaveStart (the shop opens) and reports the start. A completed wave
// starts the next one 2 s of game time later; the last one wins the level. It also shows the
// wave counter and the battle clock.
#include <vector>

#include "battle/waves/wave_data.h"
#include "engine/event/event.h"
#include "toolkit/tools/singleton_mono.h"

namespace engine::ui {
class Text;
}

class WaveManager : public Tools::SingletonMono<WaveManager> {
 public:
  static constexpr float kFirstWaveDelay = 0.5f;
  static constexpr float kNextWaveDelay = 2.0f;
  static inline engine::Event<int> OnWaveStart;
  static inline engine::Event<int> OnWaveEnd;

  engine::Ref<engine::ui::Text> waveCountTxt;
  engine::Ref<engine::ui::Text> playTimeText;
  std::vector<WorldWave> worldWaves;

  int CurrentWaveInd() const { return currentWaveInd_; }
  int waveCount() const { return currentWorldWave_.WaveCount(); }
  float GetWorldProgress() const;
  const WorldWave& currentWorldWave() const { return currentWorldWave_; }
  // Game seconds the clock shows.
  float playTime() const { return playTime_; }
  static std::string ClockText(float seconds);

  void StartWave();
  void OnWaveComplete();

  void Start() override;
  void Update() override;

 private:
  WorldWave currentWorldWave_;
  WaveDataSO currentWave_;
  int currentWaveInd_ = 0;
  float levelStartTime_ = 0;
  float playTime_ = 0;
  bool levelActive_ = false;
};
