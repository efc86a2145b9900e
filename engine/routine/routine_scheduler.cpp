#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine {

struct RoutineScheduler::Entry {
  uint64_t id = 0;
  Routine::Handle handle;
  LifeFlagPtr ownerFlag;
  const void* ownerKey = nullptr;
  uint64_t parent = 0;
  uint64_t child = 0;
  bool running = false;
  bool finished = false;  // done or stopped; the frame is freed at compaction
};

namespace {
RoutineScheduler*& CurrentScheduler() {
  static RoutineScheduler* current = nullptr;
  return current;
}
}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
  }
  if (CurrentScheduler() == this) CurrentScheduler() = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
  return CurrentScheduler();
}
void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) {
  CurrentScheduler() = scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, LifeFlagPtr ownerFlag,
                                      const void* ownerKey) {
  if (!routine.valid()) return {};
  auto e = std::make_unique<Entry>();
  e->id = ++nextId_;
  e->handle = routine.Release();
  e->handle.promise().entryId = e->id;
  e->ownerFlag = std::move(ownerFlag);
  e->ownerKey = ownerKey;
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  uint64_t id = ref.id;
  Resume(ref);  // run to the first wait, like a direct call
  if (tickDepth_ == 0) Compact();
  return {id};
}

uint64_t RoutineScheduler::StartChild(Routine::Handle child, uint64_t parentId) {
  Entry* parent = Find(parentId);
  if (!parent) {
    child.destroy();
    return 0;
  }
  auto e = std::make_unique<Entry>();
  e->id = ++nextId_;
  e->handle = child;
  e->handle.promise().entryId = e->id;
  e->ownerFlag = parent->ownerFlag;
  e->ownerKey = parent->ownerKey;
  e->parent = parentId;
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  ++tickDepth_;  // keep entries stable while the child runs inside the parent's await
  ref.running = true;
  ref.handle.resume();
  ref.running = false;
  --tickDepth_;
  if (parent->finished) {
    // The child stopped its parent (or its owner) while it ran: the parent must not carry on
    // past this await, and the child goes with it.
    StopEntry(ref);
    return ref.id;
  }
  if (ref.handle.done()) {
    ref.finished = true;
    return 0;
  }
  if (ref.finished) return 0;  // stopped while it ran
  parent->child = ref.id;
  return ref.id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) StopEntry(*e);
}

void RoutineScheduler::StopAll(const void* ownerKey) {
  for (auto& e : entries_) {
    if (e->ownerKey == ownerKey && !e->finished) StopEntry(*e);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  Entry* e = Find(handle.id);
  return e && !e->finished;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::TickUpdate() {
  Tick(false);
}
void RoutineScheduler::TickEndOfFrame() {
  Tick(true);
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ++tickDepth_;
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running) continue;
    if (e.ownerFlag && !e.ownerFlag->alive) {
      StopEntry(e);
      continue;
    }
    if (IsDue(e, endOfFrame)) Resume(e);
  }
  --tickDepth_;
  if (tickDepth_ == 0) Compact();
}

bool RoutineScheduler::IsDue(const Entry& e, bool endOfFrame) const {
  const auto& p = e.handle.promise();
  const RoutineWait& w = p.wait;
  if (w.kind == RoutineWait::Kind::Child) return false;  // resumed by the child's end
  if (w.kind == RoutineWait::Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  if (Time::frameCount() <= p.suspendedFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameTime:
      return Time::timeAsDouble() >= w.until - 1e-9;
    case RoutineWait::Kind::RealTime:
      return Time::unscaledTimeAsDouble() >= w.until - 1e-9;
    case RoutineWait::Kind::Until:
      return !w.predicate || w.predicate();
    case RoutineWait::Kind::While:
      return !w.predicate || !w.predicate();
    default:
      return false;
  }
}

void RoutineScheduler::Resume(Entry& e) {
  e.handle.promise().wait = {};
  ++tickDepth_;
  e.running = true;
  e.handle.resume();
  e.running = false;
  --tickDepth_;
  if (e.handle.done() && !e.finished) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  e.finished = true;
  if (e.parent == 0) return;
  Entry* parent = Find(e.parent);
  if (!parent || parent->finished || parent->child != e.id) return;
  parent->child = 0;
  if (parent->ownerFlag && !parent->ownerFlag->alive) {
    StopEntry(*parent);
    return;
  }
  Resume(*parent);  // a parent carries on in the same frame its child ended
}

void RoutineScheduler::StopEntry(Entry& e) {
  if (e.finished) return;
  e.finished = true;
  if (e.child != 0) {
    if (Entry* child = Find(e.child)) StopEntry(*child);
  }
  if (e.parent != 0) {
    // Stopping a child on its own lets its parent carry on, instead of leaving it waiting.
    Entry* parent = Find(e.parent);
    if (parent && !parent->finished && parent->child == e.id) {
      parent->child = 0;
      parent->handle.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, {}, 0};
    }
  }
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  if (id == 0) return nullptr;
  // Ids grow with position, so a binary search finds the entry.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const auto& e, uint64_t v) { return e->id < v; });
  if (it == entries_.end() || (*it)->id != id) return nullptr;
  return it->get();
}

void RoutineScheduler::Compact() {
  // Frames are freed only after the list is settled: freeing a frame runs the destructors of
  // its locals, which may start or stop routines.
  std::vector<Routine::Handle> freed;
  std::erase_if(entries_, [&freed](const auto& e) {
    if (!e->finished || e->running) return false;
    freed.push_back(e->handle);
    return true;
  });
  if (freed.empty()) return;
  ++tickDepth_;
  for (Routine::Handle h : freed) h.destroy();
  --tickDepth_;
}

}  // namespace engine
