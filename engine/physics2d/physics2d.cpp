/*
 * Passes each static call on to the physics system of the current world, looked up anew every
 * time. Settings and results therefore belong to whichever world is current at the call.
 */
#include "engine/physics2d/physics2d.h"

#include "engine/physics2d/physics2d_system.h"

namespace engine {
namespace {

Physics2DSystem& System() {
  return World::Current().GetSystem<Physics2DSystem>();
}

}  // namespace

bool Physics2D::autoSyncTransforms() {
  return System().autoSyncTransforms;
}

// Stored on the current world's system, so it has to be set again for another world.
void Physics2D::SetAutoSyncTransforms(bool on) {
  System().autoSyncTransforms = on;
}

void Physics2D::SyncTransforms() {
  System().SyncTransforms();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  return System().OverlapCircleAll(point, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  return System().OverlapCircle(point, radius, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  // The point is asked for as a circle of radius 0, so it follows the same order, mask and
  // touching rules as the circle query.
  return System().OverlapCircleAll(point, 0, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  return System().OverlapCircle(point, 0, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return System().Raycast(origin, direction, distance, layerMask);
}

void Physics2D::SetCellSize(float size) {
  System().SetCellSize(size);
}

}  // namespace engine
