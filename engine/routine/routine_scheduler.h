#pragma once
// Runs the routines of one world. Owners are identified by an opaque key (the component) and a
// life flag; a routine whose owner died is stopped before it could resume.
#include <memory>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The scheduler of the running world (set by the world).
  static RoutineScheduler* Current();
  static void SetCurrent(RoutineScheduler* scheduler);

  RoutineHandle Start(Routine routine, LifeFlagPtr ownerFlag, const void* ownerKey);
  void Stop(RoutineHandle handle);
  void StopAll(const void* ownerKey);
  bool IsRunning(RoutineHandle handle) const;

  // Resumes what is due: the update pass, or the end-of-frame pass.
  void TickUpdate();
  void TickEndOfFrame();

  size_t count() const;

  // Used by nested routines.
  uint64_t StartChild(Routine::Handle child, uint64_t parentId);

 private:
  struct Entry;
  void Tick(bool endOfFrame);
  bool IsDue(const Entry& e, bool endOfFrame) const;
  void Resume(Entry& e);
  void Finish(Entry& e);
  Entry* Find(uint64_t id) const;
  void StopEntry(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 0;
  int tickDepth_ = 0;
};

}  // namespace engine
