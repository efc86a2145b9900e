#pragma once
// Counts, over the time the battle is playing, how long the manned outposts hold essence for a
// shot: the share of outpost-seconds with at least one essence in the troop unit's store. The
// battle report carries it so content tuning can see troops starve.
#include "engine/scene/world.h"

class ArmedTimeTally : public engine::Component {
 public:
  // The share of manned outpost time with essence in the store, 0 to 1; 1 before any such time.
  static float ArmedShare();
  static float MannedSeconds() { return manned_; }

  void Start() override;
  void Update() override;

 private:
  static inline float manned_ = 0;
  static inline float armed_ = 0;
};
