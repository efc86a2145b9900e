#pragma once
// The physics world of one engine::World: the colliders that take part, their synced shapes in
// the broad-phase grid, the queries over them and the trigger contacts found each frame.
// Reach it through Physics2D (physics2d.h); colliders join and leave it themselves.
#include <cstdint>
#include <vector>

#include "engine/physics2d/raycast_hit2d.h"
#include "engine/physics2d/shape2d.h"
#include "engine/physics2d/spatial_grid2d.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

class Collider2D;

class Physics2DSystem final : public WorldSystem {
 public:
  static constexpr float kDefaultCellSize = 2.0f;

  Physics2DSystem();
  ~Physics2DSystem() override;

  // After tweens, so contacts see this frame's movement.
  int order() const override { return 100; }
  void OnUpdate() override { Step(); }

  bool autoSyncTransforms = true;
  float cellSize() const { return grid_.cellSize(); }
  void SetCellSize(float size);

  // Reads every attached collider's place from its transform.
  void SyncTransforms();
  void AutoSync();
  // Syncs, then finds the trigger contacts that began and ended and calls the listeners.
  void Step();

  std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask);
  Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask);
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);

  size_t colliderCount() const { return bodies_.size() - free_.size(); }

  // Used by Collider2D.
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  void Refresh(Collider2D* collider);
  Shape2D ShapeOf(const Collider2D& collider) const;

 private:
  // What a search reads for every candidate, kept small and together.
  struct Near {
    Bounds2D bounds;
    uint32_t layerBit = 0;  // 0: a free slot
    uint32_t stamp = 0;     // last search that visited it
    int order = 0;          // creation order of the collider: the order results come in
    int rank = 0;           // place among the attached colliders in that order
    bool circle = false;    // a circle is its bounds' inscribed circle
    // False when the shape surely misses the circle; true when it may touch it.
    bool MayTouchCircle(Vector2 c, float r) const {
      if (!circle) return true;
      float own = (bounds.max.x - bounds.min.x) * 0.5f;
      Vector2 d = c - (bounds.min + bounds.max) * 0.5f;
      return d.sqrMagnitude() <= (own + r) * (own + r);
    }
  };
  struct Body {
    Collider2D* collider = nullptr;  // null: a free slot
    const LifeFlag* life = nullptr;  // the collider's, read only for colliders that match
    Shape2D shape;
    CellRange cells;
    bool filed = false;   // in the grid under `cells`
    uint32_t serial = 0;  // which stay in the physics world this is (a rejoin is new)
    bool trigger = false;
    bool warnedLayer = false;
  };
  struct Contact {
    uint64_t key = 0;      // the two serials, lower first
    Ref<Collider2D> a, b;  // the earlier made collider first
    int orderA = 0, orderB = 0;
    bool enteredA = false, enteredB = false;  // the enter reached that side
  };
  enum class Notice { Enter, Exit };

  void Place(int slot);
  // Writes the ranks from the first place a join or a leave moved (only queries read them).
  void EnsureRanked();
  // Calls fn(slot) once for each used slot on the mask whose bounds touch `bounds`; the
  // caller tests the exact shape and then that the collider is still alive.
  template <class Fn>
  void ForEachNear(const Bounds2D& bounds, int layerMask, Fn&& fn);
  bool Alive(int slot) const { return bodies_[slot].life->alive; }
  static bool SortedByOrder(const Contact& x, const Contact& y);
  static bool Live(Collider2D* c);
  void Tell(Collider2D* self, Collider2D* other, Notice notice);

  SpatialGrid2D grid_;
  std::vector<Body> bodies_;
  std::vector<Near> near_;  // by slot, like bodies_
  std::vector<int> free_;
  std::vector<Contact> contacts_;  // sorted by key
  // Attached slots in creation order, and a query's hits marked by rank: reading the marks
  // back gives the results in order without sorting them.
  std::vector<int> byRank_;
  std::vector<uint64_t> hitMarks_;
  size_t unrankedFrom_ = SIZE_MAX;
  uint64_t syncedEpoch_ = ~uint64_t{0};
  uint32_t nextSerial_ = 0;
  uint32_t stamp_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
