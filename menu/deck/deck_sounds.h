#pragma once
// The deck page's sound effects go through here: each is asked of the sound service and
// counted, so tests can see what the page played without listening.
#include <map>

#include "core/audio/audio_manager.h"
#include "core/types/game_types.h"

class DeckSounds {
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
