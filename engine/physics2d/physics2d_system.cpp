/*
 * Holds the enabled colliders in numbered slots, files them in a grid, answers overlap and ray
 * queries from it and reports trigger contacts. A slot indexes both bodies_ and near_; Place
 * refreshes the two from the object's transform and refiles the slot when its cells change.
 * Queries sync if needed, then narrow the grid's candidates through ForEachNear by layer and
 * bounds before the exact shape test. Step syncs in full, compares the overlapping pairs with
 * contacts_ from the step before and sends the exits and enters through Tell.
 */
#include "engine/physics2d/physics2d_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/trigger_listener2d.h"

namespace engine {
namespace {

// The same key whichever side comes first: serials 7 and 3 give 3 in the high half and 7 in the
// low half, as do 3 and 7.
uint64_t PairKey(uint32_t x, uint32_t y) {
  if (x > y) std::swap(x, y);
  return (uint64_t(x) << 32) | y;
}

}  // namespace

Physics2DSystem::Physics2DSystem() : grid_(kDefaultCellSize) {}

// Colliders may outlive the system; without this their destructors would call Unregister on a
// freed one.
Physics2DSystem::~Physics2DSystem() {
  for (Body& b : bodies_) {
    if (b.collider) {
      b.collider->system_ = nullptr;
      b.collider->slot_ = -1;
    }
  }
}

void Physics2DSystem::SetCellSize(float size) {
  // Written as a negated test so that NaN is refused too.
  if (!(size > 0) || std::isinf(size)) {
    Log::Error("Physics2D: cell size " + std::to_string(size) + " is not positive; kept " +
               std::to_string(grid_.cellSize()));
    return;
  }
  grid_.Reset(size);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (!bodies_[i].collider) continue;
    bodies_[i].cells = grid_.RangeOf(near_[i].bounds);
    grid_.Insert(int(i), bodies_[i].cells);
  }
}

void Physics2DSystem::Register(Collider2D* collider) {
  if (collider->system_) return;
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = int(bodies_.size());
    bodies_.emplace_back();
    near_.emplace_back();
  }
  Body& b = bodies_[slot];
  b = Body{};
  b.collider = collider;
  b.life = collider->lifeFlag().get();
  // Each join gets a new serial, and contacts are keyed by serial. A collider that leaves and
  // rejoins between two steps, or a new one in a reused slot, therefore starts new contacts
  // instead of continuing old ones.
  b.serial = ++nextSerial_;
  collider->system_ = this;
  collider->slot_ = slot;
  near_[slot] = Near{};
  near_[slot].order = collider->GetInstanceID();
  auto at = std::lower_bound(byRank_.begin(), byRank_.end(), near_[slot].order,
                             [this](int s, int order) { return near_[s].order < order; });
  const size_t rank = size_t(at - byRank_.begin());
  byRank_.insert(at, slot);
  // The ranks from here on are now out of date. Inserting at position 4 among ten colliders leaves
  // 0 to 3 valid and has EnsureRanked rewrite 4 to 10.
  unrankedFrom_ = std::min(unrankedFrom_, rank);
  hitMarks_.resize((byRank_.size() + 63) / 64);
  Place(slot);
}

void Physics2DSystem::Unregister(Collider2D* collider) {
  if (collider->system_ != this) return;
  int slot = collider->slot_;
  grid_.Remove(slot, bodies_[slot].cells);
  // Found by creation order: the ranks may not be written yet.
  auto at = std::lower_bound(byRank_.begin(), byRank_.end(), near_[slot].order,
                             [this](int s, int order) { return near_[s].order < order; });
  const size_t rank = size_t(at - byRank_.begin());
  byRank_.erase(at);
  unrankedFrom_ = std::min(unrankedFrom_, rank);
  // Cleared only now: the grid removal needed the recorded cells and the search above needed this
  // slot's order.
  bodies_[slot] = Body{};
  near_[slot] = Near{};
  free_.push_back(slot);
  collider->system_ = nullptr;
  collider->slot_ = -1;
  // Its contacts end at the next step, which finds it gone.
}

// Ranks are written only when OverlapCircleAll needs them, so a burst of joins and leaves costs
// one pass. SIZE_MAX means that no rank is out of date.
void Physics2DSystem::EnsureRanked() {
  for (size_t r = unrankedFrom_; r < byRank_.size(); ++r) near_[byRank_[r]].rank = int(r);
  unrankedFrom_ = SIZE_MAX;
}

void Physics2DSystem::Refresh(Collider2D* collider) {
  if (collider->system_ == this) Place(collider->slot_);
}

// The collider must be attached, since slot_ is -1 otherwise; Collider2D::worldShape checks that
// first.
Shape2D Physics2DSystem::ShapeOf(const Collider2D& collider) const {
  return bodies_[collider.slot_].shape;
}

void Physics2DSystem::Place(int slot) {
  Body& b = bodies_[slot];
  Near& n = near_[slot];
  b.shape = b.collider->ComputeWorldShape();
  b.trigger = b.collider->isTrigger();
  n.bounds = b.shape.bounds();
  n.circle = b.shape.kind == Shape2D::Kind::Circle;
  int layer = b.collider->gameObject()->layer;
  if (layer < 0 || layer >= LayerMask::kLayerCount) {
    if (!b.warnedLayer) {
      b.warnedLayer = true;
      Log::Warning("Physics2D: object '" + b.collider->name() + "' is on layer " +
                   std::to_string(layer) + ", outside 0-31; treated as layer 0");
    }
    layer = 0;
  }
  n.layerBit = 1u << layer;
  CellRange cells = grid_.RangeOf(n.bounds);
  // A move within the same cells needs no grid work, as the exact bounds in near_ are already
  // updated. Otherwise the slot must be removed with its old range before b.cells is replaced.
  if (b.filed && cells.SameCells(b.cells)) return;
  if (b.filed) grid_.Remove(slot, b.cells);
  grid_.Insert(slot, cells);
  b.cells = cells;
  b.filed = true;
}

void Physics2DSystem::AutoSync() {
  // Queries sync only when some transform moved since the last sync; the frame step always syncs
  // in full, which also picks up layer and trigger changes.
  if (Transform::placementEpoch() == syncedEpoch_) return;
  SyncTransforms();
}

void Physics2DSystem::SyncTransforms() {
  syncedEpoch_ = Transform::placementEpoch();
  constexpr size_t kAhead = 8;  // colliders are scattered in memory: fetch a few ahead
  const size_t n = bodies_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && bodies_[i + kAhead].collider)
      __builtin_prefetch(bodies_[i + kAhead].collider);
    // A destroyed collider keeps its last place until it leaves at the end of the frame.
    if (bodies_[i].collider && bodies_[i].collider->alive()) Place(int(i));
  }
}

// Calls fn once for each slot that passes the layer and bounds tests. A collider can be filed in
// several cells, so the stamp marks slots already seen in this search, with no clearing in
// between. fn must not start another search: that would overwrite the stamps, and the outer search
// could then report a slot twice.
template <class Fn>
void Physics2DSystem::ForEachNear(const Bounds2D& bounds, int layerMask, Fn&& fn) {
  uint32_t stamp = ++stamp_;
  uint32_t mask = static_cast<uint32_t>(layerMask);
  grid_.ForEachCandidate(bounds, [&](int slot) {
    Near& n = near_[slot];
    if (n.stamp == stamp) return;
    n.stamp = stamp;
    if ((n.layerBit & mask) == 0 || !n.bounds.Overlaps(bounds)) return;
    fn(slot);
  });
}

std::vector<Collider2D*> Physics2DSystem::OverlapCircleAll(Vector2 point, float radius,
                                                           int layerMask) {
  if (autoSyncTransforms) AutoSync();
  EnsureRanked();
  radius = std::max(radius, 0.0f);
  Bounds2D area{point - Vector2{radius, radius}, point + Vector2{radius, radius}};
  size_t count = 0;
  ForEachNear(area, layerMask, [&](int slot) {
    const Near& n = near_[slot];
    // For a circle this test settles the matter; other shapes still need the exact one.
    if (!n.MayTouchCircle(point, radius)) return;
    if (!n.circle && !bodies_[slot].shape.OverlapsCircle(point, radius)) return;
    if (!Alive(slot)) return;
    // One bit per rank, 64 to a word: rank 70 sets bit 6 of word 1.
    hitMarks_[size_t(n.rank) >> 6] |= uint64_t(1) << (n.rank & 63);
    ++count;
  });
  std::vector<Collider2D*> out;
  out.reserve(count);
  // Reading the bits from the lowest up yields creation order without a sort. Each word is zeroed
  // as it is read, and the loop ends once all hits are out, so the marks are blank again for the
  // next query.
  for (size_t w = 0; out.size() < count; ++w) {
    uint64_t bits = hitMarks_[w];
    hitMarks_[w] = 0;
    while (bits) {
      size_t rank = w * 64 + size_t(std::countr_zero(bits));
      bits &= bits - 1;
      out.push_back(bodies_[byRank_[rank]].collider);
    }
  }
  return out;
}

Collider2D* Physics2DSystem::OverlapCircle(Vector2 point, float radius, int layerMask) {
  if (autoSyncTransforms) AutoSync();
  radius = std::max(radius, 0.0f);
  Bounds2D area{point - Vector2{radius, radius}, point + Vector2{radius, radius}};
  Collider2D* first = nullptr;
  int firstOrder = std::numeric_limits<int>::max();
  ForEachNear(area, layerMask, [&](int slot) {
    const Near& n = near_[slot];
    // Comparing orders first skips the shape test for colliders that could not replace the current
    // best, and no ranks are needed.
    if (n.order >= firstOrder || !n.MayTouchCircle(point, radius)) return;
    if (!n.circle && !bodies_[slot].shape.OverlapsCircle(point, radius)) return;
    if (!Alive(slot)) return;
    first = bodies_[slot].collider;
    firstOrder = n.order;
  });
  return first;
}

RaycastHit2D Physics2DSystem::Raycast(Vector2 origin, Vector2 direction, float distance,
                                      int layerMask) {
  RaycastHit2D hit;
  Vector2 dir = direction.normalized();
  if (dir == Vector2{} || std::isnan(distance) || distance < 0) return hit;
  if (autoSyncTransforms) AutoSync();
  // An endless ray is searched over everything there is.
  float reach = std::min(distance, 1e7f);
  Vector2 end = origin + dir * reach;
  // The direction may be negative, so the corners are sorted: from x = 3 going left with a reach
  // of 5, the box spans -2 to 3.
  Bounds2D area{{std::min(origin.x, end.x), std::min(origin.y, end.y)},
                {std::max(origin.x, end.x), std::max(origin.y, end.y)}};
  int hitOrder = std::numeric_limits<int>::max();
  ForEachNear(area, layerMask, [&](int slot) {
    Body& b = bodies_[slot];
    float d;
    Vector2 n;
    if (!b.shape.Raycast(origin, dir, reach, d, n) || !Alive(slot)) return;
    // The nearest wins; at the same distance the earlier collider.
    if (hit.collider && (d > hit.distance || (d == hit.distance && near_[slot].order > hitOrder)))
      return;
    hit = {b.collider, origin + dir * d, n, d};
    hitOrder = near_[slot].order;
  });
  return hit;
}

bool Physics2DSystem::Live(Collider2D* c) {
  return c && c->attached() && c->isActiveAndEnabled();
}

// Differs from key order when a collider has rejoined: its serial is new, but its instance ID, and
// so its place here, is the same.
bool Physics2DSystem::SortedByOrder(const Contact& x, const Contact& y) {
  if (x.orderA != y.orderA) return x.orderA < y.orderA;
  return x.orderB < y.orderB;
}

void Physics2DSystem::Step() {
  if (stepping_) return;  // a listener cannot start a nested step
  stepping_ = true;
  SyncTransforms();

  // Pairs overlapping now in which at least one side is a trigger.
  struct Found {
    uint64_t key;
    int a, b;  // slots, the earlier made collider first
  };
  std::vector<Found> found;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Body& t = bodies_[i];
    if (!t.collider || !t.trigger || !t.life->alive) continue;
    ForEachNear(near_[i].bounds, LayerMask::kAllLayers, [&](int slot) {
      if (slot == int(i)) return;
      Body& o = bodies_[slot];
      // With two triggers of serials 3 and 8, the pair is recorded in the pass of 3 and skipped in
      // the pass of 8.
      if (o.trigger && o.serial < t.serial) return;  // that trigger finds this pair itself
      if (!t.shape.Overlaps(o.shape) || !Alive(slot)) return;
      bool tFirst = near_[i].order < near_[slot].order;
      found.push_back(
          {PairKey(t.serial, o.serial), tFirst ? int(i) : slot, tFirst ? slot : int(i)});
    });
  }
  std::sort(found.begin(), found.end(),
            [](const Found& x, const Found& y) { return x.key < y.key; });

  // Merge with the contacts of the last step.
  std::vector<Contact> next;
  next.reserve(found.size());
  std::vector<Contact> ended;
  std::vector<size_t> begun;
  // Both lists are in key order, so one pass is enough. With old keys 2, 5, 9 and found keys 5, 7:
  // 2 and 9 ended, 5 is carried over with its entered flags, and 7 has begun.
  size_t old = 0;
  for (const Found& f : found) {
    while (old < contacts_.size() && contacts_[old].key < f.key) ended.push_back(contacts_[old++]);
    if (old < contacts_.size() && contacts_[old].key == f.key) {
      next.push_back(contacts_[old++]);
      continue;
    }
    Contact c;
    c.key = f.key;
    c.a = bodies_[f.a].collider;
    c.b = bodies_[f.b].collider;
    c.orderA = near_[f.a].order;
    c.orderB = near_[f.b].order;
    begun.push_back(next.size());
    next.push_back(std::move(c));
  }
  while (old < contacts_.size()) ended.push_back(contacts_[old++]);
  contacts_ = std::move(next);

  // Exits, then enters, each in creation order of the pairs. Listeners may disable, move or
  // destroy either side (or anything else); every call re-checks both sides first.
  std::stable_sort(ended.begin(), ended.end(), SortedByOrder);
  for (const Contact& c : ended) {
    // A destroyed side ends its contacts silently: there is no collider left to report.
    if (c.enteredA && c.a && c.b) Tell(c.a.get(), c.b.get(), Notice::Exit);
    if (c.enteredB && c.a && c.b) Tell(c.b.get(), c.a.get(), Notice::Exit);
  }
  // Sorts the indices only: contacts_ itself must stay in key order for the next step's merge.
  std::stable_sort(begun.begin(), begun.end(), [this](size_t x, size_t y) {
    return SortedByOrder(contacts_[x], contacts_[y]);
  });
  for (size_t index : begun) {
    // contacts_ does not change until the next step, so the index holds.
    if (!Live(contacts_[index].a.get()) || !Live(contacts_[index].b.get())) continue;
    // Set before the call, so this side is owed an exit even if its listener ends the contact. If
    // that listener disables either side, the check below leaves enteredB false, and the other
    // side later hears no exit for an enter it never got.
    contacts_[index].enteredA = true;
    Tell(contacts_[index].a.get(), contacts_[index].b.get(), Notice::Enter);
    if (!Live(contacts_[index].a.get()) || !Live(contacts_[index].b.get())) continue;
    contacts_[index].enteredB = true;
    Tell(contacts_[index].b.get(), contacts_[index].a.get(), Notice::Enter);
  }
  stepping_ = false;
}

void Physics2DSystem::Tell(Collider2D* self, Collider2D* other, Notice notice) {
  GameObject* go = self->gameObject();
  Ref<Collider2D> otherRef(other);
  // Collected before any call, because a listener may change the object's components. The raw
  // listener pointer is used only after its Ref shows that the component still exists.
  std::vector<std::pair<Ref<Component>, TriggerListener2D*>> listeners;
  for (const auto& c : go->components()) {
    if (!c->alive()) continue;
    if (auto* l = dynamic_cast<TriggerListener2D*>(c.get())) listeners.emplace_back(c.get(), l);
  }
  for (auto& [ref, listener] : listeners) {
    if (!otherRef) return;
    if (!ref || !ref->isActiveAndEnabled()) continue;
    if (notice == Notice::Enter) {
      listener->OnTriggerEnter2D(otherRef.get());
    } else {
      listener->OnTriggerExit2D(otherRef.get());
    }
  }
}

}  // namespace engine
