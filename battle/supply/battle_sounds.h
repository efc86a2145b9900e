#pragma once
// The battle's sound effects go through here: each is asked of the sound service and counted,
// so tests of the supply chain can see what was played without listening.
#include <map>

#include "core/audio/audio_manager.h"
#include "core/types/game_types.h"

class BattleSounds {
 public:
  static void Play(Sound sound) {
    ++counts()[sound];
    AudioManager::CallPlaySFX(sound);
  }
  static int Count(Sound sound) {
    auto it = counts().find(sound);
    return it == counts().end() ? 0 : it->second;
  }
  static void ResetCounts() { counts().clear(); }

 private:
  static std::map<Sound, int>& counts() {
    static std::map<Sound, int> c;
    return c;
  }
};
