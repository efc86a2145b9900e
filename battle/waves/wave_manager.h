#pragma once
// Stand-in of the waves until they are built: 0.5 s of real time after it starts, play begins
// (status Playing) and wave 0 starts, which opens the shop.
#include "engine/event/event.h"
#include "toolkit/tools/singleton_mono.h"

class WaveManager : public Tools::SingletonMono<WaveManager> {
 public:
  static inline engine::Event<int> OnWaveStart;
  static inline engine::Event<int> OnWaveEnd;

  int waveCount = 10;

  int CurrentWaveInd() const { return currentWaveInd_; }
  float GetWorldProgress() const;
  void StartWave();
  void Start() override;

 private:
  int currentWaveInd_ = 0;
};
