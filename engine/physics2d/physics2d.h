#pragma once
// 2D physics queries and settings of the current world.
//
// Places. A collider's place (and layer) in the physics world is read from its object when it
// joins, when its size or offset changes, at Physics2D::SyncTransforms, and once a frame when the
// physics system steps (after tweens). With autoSyncTransforms on (the default) every query
// syncs first, so it always sees where objects are now; that costs a pass over all colliders
// per query. With it off a query sees the places of the last sync: cheaper when many queries run
// between moves, and then moves that must be seen at once call SyncTransforms.
//
// Results. Queries return colliders that are enabled on active objects and not destroyed,
// triggers included, on a layer of the mask, ordered by collider creation (the earliest made
// comes first; a collider that leaves and rejoins keeps its place). Touching counts as
// overlapping. Pointers are for use at once: keep a Ref to hold one.
//
// Contacts. Once a frame every pair of overlapping colliders of which at least one is a trigger
// (any layers) is compared with the last frame's: ended pairs send OnTriggerExit2D, new ones
// OnTriggerEnter2D, exits first, pairs in creation order, to the TriggerListener2D components
// on both objects, the collider made first hearing first. An enter goes out only while both
// sides are still enabled and active, so a listener that disables or deactivates either side
// stops the rest of that contact; an exit goes only to a side that heard the enter, and never
// names a destroyed collider: a contact with a destroyed side ends silently. A collider that
// leaves the physics world (disabled, deactivated) ends its contacts at the next step.
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/raycast_hit2d.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr int AllLayers = LayerMask::kAllLayers;

  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
  // Reads every collider's place from its transform now.
  static void SyncTransforms();

  // Colliders overlapping the circle, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   int layerMask = AllLayers);
  // The first of them, or null.
  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
  // Colliders containing the point (taps on scene objects), in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
  // The nearest collider along the ray within `distance`; a ray starting inside a collider hits
  // it at distance 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e30f,
                              int layerMask = AllLayers);

  // Broad-phase cell size in world units; about the size of a typical query works best.
  static void SetCellSize(float size);
};

}  // namespace engine
