/*
 * Owns each tween through slots_ and ticks the top-level ones in creation order, while handles
 * reach a tween by slot and serial through Find. Ending runs through Finish, which marks the tween
 * dead, drops it from the indexes and queues it in dying_. The memory goes only in Compact, after
 * the tick loop, so raw pointers held by loops and callbacks stay valid until then. Kills by
 * target or id reduce the indexed tweens to their outermost sequences before calling Kill.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/tween/sequence_tween.h"

namespace engine {
namespace {

// Serials are unique across worlds, so a handle from an old world never finds a new tween.
uint64_t NextSerial() {
  // The first serial given out is 1, which leaves 0 to mean "no tween" in a default-made handle.
  static uint64_t next = 0;
  return ++next;
}

// An emptied list is erased together with its key, so a reference to a list must not be held
// across a call that may end a tween.
template <class Map, class Key>
void RemoveFrom(Map& map, const Key& key, TweenCore* tween) {
  auto it = map.find(key);
  if (it == map.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), tween), list.end());
  if (list.empty()) map.erase(it);
}

}  // namespace

TweenManager::~TweenManager() {
  // The world is going away: tweens end without callbacks, which could reach freed objects.
  for (auto& t : slots_) t.reset();
}

// Reuses a freed slot before growing slots_. If slot 1 held serial 7 and is reused with serial 12,
// an old handle (1, 7) fails the serial test in Find.
TweenCore* TweenManager::Add(std::unique_ptr<TweenCore> tween) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  tween->slot = slot;
  tween->serial = NextSerial();
  TweenCore* raw = tween.get();
  slots_[slot] = std::move(tween);
  order_.push_back(raw);
  return raw;
}

// A dead tween stays in its slot until Compact, so the dead test makes handles inactive at once,
// even inside its own onKill.
TweenCore* TweenManager::Find(uint32_t slot, uint64_t serial) const {
  if (serial == 0 || slot >= slots_.size()) return nullptr;
  TweenCore* t = slots_[slot].get();
  return t && t->serial == serial && !t->dead ? t : nullptr;
}

// The old index entry must go before the field changes, since the old target is the key it is
// filed under.
void TweenManager::SetTarget(TweenCore* tween, const Object* target) {
  if (tween->target) RemoveFrom(byTarget_, tween->target, tween);
  tween->target = target;
  tween->targetLife = target ? target->lifeFlag() : nullptr;
  if (target) byTarget_[target].push_back(tween);
}

void TweenManager::SetId(TweenCore* tween, std::string id) {
  if (tween->hasStringId) RemoveFrom(byStringId_, tween->stringId, tween);
  tween->stringId = std::move(id);
  tween->hasStringId = true;
  // The index key is read from the tween because `id` has been moved from.
  byStringId_[tween->stringId].push_back(tween);
}

void TweenManager::SetId(TweenCore* tween, int id) {
  if (tween->hasIntId) RemoveFrom(byIntId_, tween->intId, tween);
  tween->intId = id;
  tween->hasIntId = true;
  byIntId_[id].push_back(tween);
}

bool TweenManager::Nest(SequenceTween* sequence, TweenCore* child) {
  const char* problem = nullptr;
  if (child == sequence) {
    problem = "a sequence cannot hold itself";
  } else if (child->parent) {
    problem = "the tween is already in a sequence";
  } else if (child->started) {
    problem = "the tween has already started";
  } else if (sequence->started) {
    problem = "the sequence has already started";
  } else {
    // If A already holds B, adding A to B walks from B up to A and is refused. Without this the
    // parent links would form a ring and root() would have no end.
    for (TweenCore* p = sequence; p; p = p->parent)
      if (p == child) problem = "a sequence cannot hold one of its own holders";
  }
  if (problem) {
    Log::Warning(std::string("Tween sequence: step not added: ") + problem);
    return false;
  }
  child->parent = sequence;  // leaves the tick list at the next compaction
  return true;
}

void TweenManager::OnUpdate() {
  const float game = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // Tweens added during this loop wait for the next tick.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    // Read by index, since a callback may add a tween and make order_ reallocate.
    TweenCore* t = order_[i];
    if (t->dead || t->parent) continue;
    if (t->targetDead()) {
      Finish(t);
      continue;
    }
    bool running = t->Advance(t->clock == Clock::Game ? game : real);
    if (!running && !t->dead) {
      // Set before the callback, so a Complete from inside onComplete does not fire it a second
      // time. Finish returns early if the callback already ended the tween.
      t->completing = true;
      if (t->onComplete) t->onComplete();
      Finish(t);
    }
  }
  Compact();
}

// Pointers leave order_ before their tweens are freed, because the filter reads each tween's
// flags.
void TweenManager::Compact() {
  order_.erase(std::remove_if(order_.begin(), order_.end(),
                              [](TweenCore* t) { return t->dead || t->parent; }),
               order_.end());
  for (TweenCore* t : dying_) {
    uint32_t slot = t->slot;
    slots_[slot].reset();
    freeSlots_.push_back(slot);
  }
  dying_.clear();
}

void TweenManager::Kill(TweenCore* tween, bool complete) {
  TweenCore* t = tween->root();
  if (t->dead) return;
  if (complete && !t->completing && !t->targetDead()) {
    t->completing = true;
    t->RenderEnd();
    if (t->dead) return;  // a callback ended it
    if (t->onComplete) t->onComplete();
  }
  Finish(t);
}

// The dead flag is set before any callback, so a nested kill returns at once and onKill fires
// once. A sequence ends its children first, so their onKill calls come before its own.
void TweenManager::Finish(TweenCore* t) {
  if (t->dead) return;
  t->dead = true;
  Unindex(t);
  dying_.push_back(t);
  if (t->isSequence())
    static_cast<SequenceTween*>(t)->ForEachChild([this](TweenCore* c) { Finish(c); });
  if (t->onKill) t->onKill();
}

void TweenManager::Unindex(TweenCore* t) {
  if (t->target) RemoveFrom(byTarget_, t->target, t);
  if (t->hasStringId) RemoveFrom(byStringId_, t->stringId, t);
  if (t->hasIntId) RemoveFrom(byIntId_, t->intId, t);
}

// Returns the number of outermost tweens ended, not of list entries: three tweens of which two
// share a sequence count as 2. The second dead test is needed because a callback of one kill may
// end a later root.
int TweenManager::KillAllOf(const std::vector<TweenCore*>* list, bool complete) {
  if (!list) return 0;
  // Snapshot the outermost live tweens first: killing changes the index.
  std::vector<TweenCore*> roots;
  for (TweenCore* t : *list) {
    if (t->dead || t->targetDead()) continue;
    TweenCore* r = t->root();
    if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
  }
  int n = 0;
  for (TweenCore* r : roots) {
    if (r->dead) continue;
    Kill(r, complete);
    ++n;
  }
  return n;
}

// A match nested in a sequence ends that whole sequence, including steps that have other targets.
int TweenManager::KillTarget(const Object* target, bool complete) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return 0;
  std::vector<TweenCore*> copy = it->second;
  return KillAllOf(&copy, complete);
}

int TweenManager::KillId(const std::string& id, bool complete) {
  auto it = byStringId_.find(id);
  if (it == byStringId_.end()) return 0;
  std::vector<TweenCore*> copy = it->second;
  return KillAllOf(&copy, complete);
}

int TweenManager::KillId(int id, bool complete) {
  auto it = byIntId_.find(id);
  if (it == byIntId_.end()) return 0;
  std::vector<TweenCore*> copy = it->second;
  return KillAllOf(&copy, complete);
}

int TweenManager::KillAll(bool complete) {
  std::vector<TweenCore*> copy;
  for (TweenCore* t : order_)
    if (!t->dead && !t->parent) copy.push_back(t);
  return KillAllOf(&copy, complete);
}

// Paused, delayed and nested tweens count too, as only the end of the tween or its target is
// tested.
bool TweenManager::IsTweening(const Object* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return false;
  for (TweenCore* t : it->second)
    if (!t->dead && !t->targetDead()) return true;
  return false;
}

// order_ may still list ended or newly nested tweens until the next Compact, so its size would be
// too high.
size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (TweenCore* t : order_)
    if (!t->dead && !t->parent) ++n;
  return n;
}

}  // namespace engine
