#pragma once
// The battle's sound effects go through here, so the supply chain stays testable while the
// sound service is being finished: every effect is counted, then handed to the player set by
// the battle scene (none in tests).
#include <functional>
#include <map>

#include "core/types/game_types.h"

class BattleSounds {
 public:
  static void Play(Sound sound) {
    ++counts()[sound];
    if (player()) player()(sound);
  }
  static int Count(Sound sound) {
    auto it = counts().find(sound);
    return it == counts().end() ? 0 : it->second;
  }
  static void ResetCounts() { counts().clear(); }
  static void SetPlayer(std::function<void(Sound)> fn) { player() = std::move(fn); }

 private:
  static std::map<Sound, int>& counts() {
    static std::map<Sound, int> c;
    return c;
  }
  static std::function<void(Sound)>& player() {
    static std::function<void(Sound)> p;
    return p;
  }
};
