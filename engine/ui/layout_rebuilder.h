#pragma once
// Layouts are rebuilt when something they depend on changed (a child added, removed,
// re-ordered or switched on or off; a size; a layout setting), at the latest at the end of the
// frame, in hierarchy order. Moving an object never marks anything: a child that a tween moves
// keeps its place until the next real change.
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class LayoutGroup;

class LayoutRebuilder {
 public:
  // Marks the layout that `rect` takes part in (the outermost chain of layout groups above it,
  // or its own controllers) to be rebuilt at the end of the frame.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Rebuilds the layout under `rect` now: sizes children first, then places top down.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Called by rect transforms whose size changed.
  static void RectSizeChanged(RectTransform* rect);
};

// Runs the pending rebuilds once a frame, after the LateUpdates.
class LayoutSystem : public WorldSystem {
 public:
  int order() const override { return 100; }
  void OnLateUpdate() override;

  void Mark(RectTransform* root);
  void Register(LayoutGroup* group);
  void Unregister(LayoutGroup* group);
  size_t pendingCount() const { return pending_.size(); }
  // Number of layout roots rebuilt since the world began (for tests and benchmarks).
  int rebuildCount() const { return rebuilds_; }
  void RebuildPending();
  void CountRebuild() { ++rebuilds_; }

 private:
  std::vector<Ref<RectTransform>> pending_;
  std::vector<LayoutGroup*> groups_;
  int rebuilds_ = 0;
  bool rebuilding_ = false;
};

}  // namespace engine::ui
