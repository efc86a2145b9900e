#pragma once
// Sound effects asked of the sound service through one place that also counts them, so tests
// can see what was played without listening. Each user keeps its own counts (its own tag).
#include <map>

#include "core/audio/audio_manager.h"
#include "core/types/game_types.h"

template <class Tag>
class CountedSounds {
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
