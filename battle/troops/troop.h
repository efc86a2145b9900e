#pragma once
// Stand-in of a troop until shooting is built: it stands at its place and holds the two
// essence callbacks of its unit, shared by every troop of that unit.
#include <functional>

#include "engine/scene/world.h"

class Troop : public engine::Component {
 public:
  using HasEnoughEssence = std::function<bool(int)>;
  using DeductEssence = std::function<void(int)>;
  void Init(HasEnoughEssence hasEnoughEssenceToShoot, DeductEssence deductEssenceToShoot) {
    hasEnough_ = std::move(hasEnoughEssenceToShoot);
    deduct_ = std::move(deductEssenceToShoot);
  }
  // One shot's essence, when the unit's store holds it.
  bool TryPayShot() {
    if (!hasEnough_ || !hasEnough_(1)) return false;
    deduct_(1);
    return true;
  }
  bool initialised() const { return static_cast<bool>(hasEnough_); }

 private:
  HasEnoughEssence hasEnough_;
  DeductEssence deduct_;
};
