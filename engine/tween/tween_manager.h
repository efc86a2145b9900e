#pragma once
// The world's tween runner (a WorldSystem in the update phase, after Updates and routines).
// Every tween moves on its own clock. Tweens tick in the order they were made, so where two
// write one property the newer one writes last. A tween made while the tweens tick moves from the
// next tick on; killing anything from inside a callback is safe (memory goes after the tick).
// Kill and complete by target or id go through indexes, not a scan.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween_core.h"

namespace engine {

class SequenceTween;

class TweenManager final : public WorldSystem {
 public:
  TweenManager() = default;
  ~TweenManager() override;

  void OnUpdate() override;

  // Takes a new tween (given its slot and serial) and returns it.
  TweenCore* Add(std::unique_ptr<TweenCore> tween);
  // The live tween with that slot and serial, or null.
  TweenCore* Find(uint32_t slot, uint64_t serial) const;

  void SetTarget(TweenCore* tween, const Object* target);
  void SetId(TweenCore* tween, std::string id);
  void SetId(TweenCore* tween, int id);
  // Moves `child` into `sequence`; false (with a warning) when it cannot be nested.
  bool Nest(SequenceTween* sequence, TweenCore* child);

  // Ends the tween (its outermost sequence when nested). With `complete` the end state is
  // written and OnComplete fires first. OnKill fires in every case. A tween whose target is dead
  // is never completed: it only ends.
  void Kill(TweenCore* tween, bool complete);
  int KillTarget(const Object* target, bool complete);
  int KillId(const std::string& id, bool complete);
  int KillId(int id, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object* target) const;

  // Live top-level tweens (for tests and benchmarks).
  size_t activeCount() const;

 private:
  template <class Key>
  using Index = std::unordered_map<Key, std::vector<TweenCore*>>;

  void Finish(TweenCore* tween);
  void Unindex(TweenCore* tween);
  int KillAllOf(const std::vector<TweenCore*>* list, bool complete);
  void Compact();

  std::vector<std::unique_ptr<TweenCore>> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<TweenCore*> order_;  // top-level tweens in creation order
  std::vector<TweenCore*> dying_;  // ended; freed after the tick
  Index<const Object*> byTarget_;
  Index<std::string> byStringId_;
  Index<int> byIntId_;
};

}  // namespace engine
