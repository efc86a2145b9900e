/*
 * Runs the frame and the life of each component from registration to release. Activate and
 * Deactivate drive Awake, OnEnable and OnDisable, and queue the Start that the next RunStarts
 * calls. Destroy only marks and detaches; ProcessDestroyed later runs the remaining hooks,
 * unregisters and frees, so pointers held by a running pass stay valid until then. The component
 * lists get null entries on removal and are compacted once no pass is iterating. Scene loads use
 * the same build and destruction steps.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {
namespace {
// Returned by reference so that callers can assign it; being local to a function, it is ready at
// first use whatever the order of static initialization.
World*& CurrentWorld() {
  static World* current = nullptr;
  return current;
}
// Index of a component that is in no list.
constexpr size_t kNone = SIZE_MAX;
}  // namespace

// Worlds nest like a stack: the former current world is remembered here and put back by the
// destructor, so the inner one must end first.
World::World() : previous_(CurrentWorld()) {
  CurrentWorld() = this;
  Time::Reset();
  RoutineScheduler::SetCurrent(&routines_);
  DelayedCalls::SetCurrent(&delayedCalls_);
  sceneManager_ = std::make_unique<SceneManager>(*this);
  // Gives activeScene() something to return before a scene is loaded.
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

World::~World() {
  // Objects go first, so their destroy hooks can still reach the systems. Those hooks may make
  // new objects: go round until nothing is left.
  for (bool any = true; any;) {
    any = false;
    for (auto& s : scenes_) {
      // Ends because Destroy takes the root out of this list.
      while (!s->roots_.empty()) {
        Destroy(s->roots_.back().get());
        any = true;
      }
    }
    while (!kept_->roots_.empty()) {
      Destroy(kept_->roots_.back().get());
      any = true;
    }
    ProcessDestroyed();
  }
  // These are raw pointers into systems_, so they go before their owners.
  orderedSystems_.clear();
  systems_.clear();
  CurrentWorld() = previous_;
  RoutineScheduler::SetCurrent(previous_ ? &previous_->routines_ : nullptr);
  DelayedCalls::SetCurrent(previous_ ? &previous_->delayedCalls_ : nullptr);
}

World& World::Current() {
  World* w = CurrentWorld();
  assert(w && "no engine::World exists");
  return *w;
}

World* World::CurrentOrNull() {
  return CurrentWorld();
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  WorldSystem* raw = system.get();
  systems_.emplace(type, std::move(system));
  orderedSystems_.push_back(raw);
  // Stable, so systems of equal order run as they were added: orders 0, 10, 0 run first, third,
  // second.
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](WorldSystem* a, WorldSystem* b) { return a->order() < b->order(); });
}

Scene& World::activeScene() {
  return *scenes_.front();
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || !go->alive()) return;
  GameObject* root = go;
  while (root->parent_) root = root->parent_;
  if (root != go) Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root");
  if (root->scene_ == kept_.get()) return;
  // The kept scene is not in scenes_, so a load does not touch its roots. The whole tree moves
  // with its root.
  root->Reparent(nullptr, kept_.get(), -1);
}

// ---- frame ---------------------------------------------------------------------------------

void World::Step(float realDelta) {
  // Saved and put back at the end, so a world can be stepped while another one is current.
  World* outer = CurrentWorld();
  RoutineScheduler* outerRoutines = RoutineScheduler::Current();
  DelayedCalls* outerCalls = DelayedCalls::Current();
  CurrentWorld() = this;
  RoutineScheduler::SetCurrent(&routines_);
  DelayedCalls::SetCurrent(&delayedCalls_);
  // While this is set, LoadSceneNow only queues its load.
  inFrame_ = true;
  Time::Advance(realDelta);
  sceneManager_->AdvanceAsync();
  // Each pass walks a copy, so a hook that adds a system cannot break the loop; the new system
  // joins at the next pass.
  for (auto* s : std::vector<WorldSystem*>(orderedSystems_)) s->OnFrameStart();
  RunStarts();
  RunUpdates(false);
  routines_.TickUpdate();
  delayedCalls_.Tick();
  for (auto* s : std::vector<WorldSystem*>(orderedSystems_)) s->OnUpdate();
  RunUpdates(true);
  for (auto* s : std::vector<WorldSystem*>(orderedSystems_)) s->OnLateUpdate();
  routines_.TickEndOfFrame();
  ProcessDestroyed();
  sceneManager_->PerformPending();
  // Objects destroyed from here on normally wait for the next frame's ProcessDestroyed.
  for (auto* s : std::vector<WorldSystem*>(orderedSystems_)) s->OnRender();
  for (auto* s : std::vector<WorldSystem*>(orderedSystems_)) s->OnFrameEnd();
  inFrame_ = false;
  Compact();
  CurrentWorld() = outer;
  RoutineScheduler::SetCurrent(outerRoutines);
  DelayedCalls::SetCurrent(outerCalls);
}

void World::StepFrames(int frames, float realDelta) {
  for (int i = 0; i < frames; ++i) Step(realDelta);
}

void World::StepSeconds(float seconds, float realDelta) {
  // Written as a negation so that NaN is refused as well. The loop below ends only if the clock
  // moves forward.
  if (!(realDelta > 0)) {
    Log::Error("StepSeconds needs a positive step, got " + std::to_string(realDelta));
    return;
  }
  // The slack absorbs rounding: when 1 second is asked from time 0 and the clock has reached
  // 0.9999999, no extra step is run.
  double end = Time::unscaledTimeAsDouble() + seconds - 1e-6;
  while (Time::unscaledTimeAsDouble() < end) Step(realDelta);
}

void World::RunStarts() {
  // Taking the queue means that a component first enabled inside some Start is queued for the next
  // frame.
  std::vector<Component*> list = std::move(pendingStart_);
  pendingStart_.clear();
  ++iterating_;
  for (Component* c : list) {
    // Cleared before the checks, so a component skipped because it is disabled can be queued again
    // when it is next enabled.
    c->startQueued_ = false;
    if (!c->alive() || c->started_ || !c->enabledState_) continue;
    c->started_ = true;
    c->Start();
  }
  --iterating_;
}

void World::RunUpdates(bool late) {
  std::vector<Component*>& list = late ? lateUpdates_ : updates_;
  ++iterating_;
  // The count is fixed up front: with 100 entries, one added by an Update lands at index 100 and
  // waits for the next pass. Entries are read by index since such an addition may reallocate the
  // vector.
  size_t n = list.size();
  // Components live in separate allocations: with thousands of them, fetching the ones a few
  // places ahead hides most of the wait for memory.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && list[i + kAhead]) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    // Null marks an unregistered component. One enabled during this frame after the Starts has no
    // started_ yet and is skipped.
    if (!c || !c->enabledState_ || !c->started_ || !c->alive()) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
  --iterating_;
}

// ---- registry and activation ----------------------------------------------------------------

void World::Register(Component* c) {
  if (c->isTransform_) return;
  // Each component remembers its places, so Unregister finds its entries without a search.
  c->allIndex_ = all_.size();
  all_.push_back(c);
  ++listVersion_;
  if (c->hasUpdate_) {
    c->updateIndex_ = updates_.size();
    updates_.push_back(c);
  }
  if (c->hasLateUpdate_) {
    c->lateIndex_ = lateUpdates_.size();
    lateUpdates_.push_back(c);
  }
}

bool World::NoneOrAlive(const Component* c) {
  return !c || c->alive();
}

void World::Unregister(Component* c) {
  if (c->allIndex_ != kNone) {
    // Nulled rather than erased, because erasing would shift later entries under a running loop
    // and make their stored indices wrong.
    all_[c->allIndex_] = nullptr;
    ++listVersion_;
  }
  if (c->updateIndex_ != kNone) updates_[c->updateIndex_] = nullptr;
  if (c->lateIndex_ != kNone) lateUpdates_[c->lateIndex_] = nullptr;
  c->allIndex_ = c->updateIndex_ = c->lateIndex_ = kNone;
  // The queues hold raw pointers and must not keep one to a component about to be freed.
  if (c->startQueued_) std::erase(pendingStart_, c);
  if (!pendingAwake_.empty()) std::erase(pendingAwake_, c);
  needsCompact_ = true;
}

// Put off while a pass is iterating, since moving entries would make it skip some. Order is kept:
// in A, null, C the index of C goes from 2 to 1.
void World::Compact() {
  if (!needsCompact_ || iterating_ > 0) return;
  auto compact = [](std::vector<Component*>& list, size_t Component::*index) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->*index = i;
  };
  compact(all_, &Component::allIndex_);
  compact(updates_, &Component::updateIndex_);
  compact(lateUpdates_, &Component::lateIndex_);
  needsCompact_ = false;
}

void World::Activate(Component* c) {
  if (!c->alive() || c->isTransform_) return;
  if (!c->awakened_) {
    // The flag awakened_ stays false here, so EndBuild can tell that this component still needs
    // its Awake.
    if (buildDepth_ > 0) {
      pendingAwake_.push_back(c);
      return;
    }
    // Set before the call, so an Awake that switches its object off and on does not run twice.
    c->awakened_ = true;
    c->Awake();
    // Awake may have destroyed the component or switched its object off.
    if (!c->alive() || !c->go_->activeInHierarchy_) return;
  }
  // enabled_ is the component's own setting, while enabledState_ records that OnEnable has run
  // without its OnDisable. Testing both keeps the two hooks paired, even if Awake has already led
  // to an OnEnable.
  if (c->enabled_ && !c->enabledState_) {
    c->enabledState_ = true;
    c->OnEnable();
    QueueStart(c);
  }
}

// Disabling only the component leaves its routines running; they stop when it is dead or its
// object is inactive.
void World::Deactivate(Component* c) {
  if (c->isTransform_) return;
  if (c->enabledState_) {
    c->enabledState_ = false;
    c->OnDisable();
  }
  // OnDisable may have turned the object back on (and OnEnable started new routines).
  if (!c->alive() || !c->go_->activeInHierarchy_) routines_.StopAll(c);
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

// Builds nest, for example a template instantiated inside a scene's builder; only the outermost
// EndBuild releases the Awakes.
void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  // The depth is already 0, so Activate now calls Awake directly. An Awake that runs a build of
  // its own fills a fresh queue, which is worked off before the rest of this one.
  std::vector<Component*> queue = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (Component* c : queue) {
    // A component may be queued more than once, hence the awakened_ test. One on an inactive
    // object is dropped here and gets its Awake on activation.
    if (c->alive() && !c->awakened_ && c->go_->activeInHierarchy_) Activate(c);
  }
}

// Stops as soon as fn returns true. Transforms are not in all_ and so are not visited. fn must not
// add components, as that could reallocate the vector being walked.
void World::ForEachComponent(bool includeInactive,
                             const std::function<bool(Component*)>& fn) const {
  for (Component* c : all_) {
    if (!c || !c->alive()) continue;
    if (!includeInactive && !c->go_->activeInHierarchy_) continue;
    if (fn(c)) return;
  }
}

// Counts components on inactive objects too, but neither Transforms nor destroyed ones.
size_t World::componentCount() const {
  return static_cast<size_t>(
      std::count_if(all_.begin(), all_.end(), [](Component* c) { return c && c->alive(); }));
}

// ---- destruction --------------------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
  // Destroying something twice does nothing the second time.
  if (!object || !object->alive()) return;
  if (delay > 0) {
    // Reads null if the object is destroyed before the delay is over, so the call then does
    // nothing.
    Ref<Object> ref(object);
    // Keyed by the world, not the object: the object's own CancelInvoke must not cancel it.
    delayedCalls_.Schedule(object->lifeFlag(), this, "destroy", delay, [this, ref] {
      if (ref) Destroy(ref.get());
    });
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // The whole tree is marked before it is detached. Its components stay in their lists, where
    // the hooks find them later.
    MarkDestroyed(go);
    if (auto owned = go->DetachFromOwner()) TakeDead(std::move(owned));
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c) return;
  if (c->isTransform_) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  c->MarkDead();
  routines_.StopAll(c);
  delayedCalls_.CancelAll(c);
  GameObject* go = c->go_;
  auto it = std::find_if(go->components_.begin(), go->components_.end(),
                         [c](auto& p) { return p.get() == c; });
  if (it != go->components_.end()) {
    // Moved out first, because erasing the owning pointer would free the component at once,
    // perhaps while one of its own methods is running.
    std::unique_ptr<Component> owned = std::move(*it);
    go->components_.erase(it);
    // A remembered lookup holds a raw pointer to its component, which would dangle once that is
    // freed.
    go->ForgetLookups();
    TakeDead(std::move(owned));
  }
}

void World::MarkDestroyed(GameObject* go) {
  go->MarkDead();
  for (auto& c : go->components_) {
    c->MarkDead();
    routines_.StopAll(c.get());
    delayedCalls_.CancelAll(c.get());
  }
  for (auto& child : go->children_) MarkDestroyed(child.get());
}

void World::TakeDead(std::unique_ptr<GameObject> go) {
  deadObjects_.push_back(std::move(go));
}
void World::TakeDead(std::unique_ptr<Component> c) {
  deadComponents_.push_back(std::move(c));
}

// Runs the hooks at once instead of at the end of the frame. hooksDone_ then keeps
// ProcessDestroyed from running them again when it frees the object.
void World::DestroyImmediate(Object* object) {
  if (!object || !object->alive()) return;
  Destroy(object);
  if (object->alive()) return;  // refused (a Transform on its own)
  // The memory stays until the end of the frame, so the hooks can run on it directly.
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    RunDestroyHooks(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    RunDestroyHooks(c);
  }
}

void World::RunDestroyHooks(Component* c) {
  if (c->hooksDone_) return;
  // Set before the hooks, so a hook that leads back here cannot repeat them.
  c->hooksDone_ = true;
  if (c->isTransform_) return;
  if (c->enabledState_) {
    c->enabledState_ = false;
    c->OnDisable();
  }
  // Without an Awake there is no OnDestroy.
  if (c->awakened_) c->OnDestroy();
}

void World::RunDestroyHooks(GameObject* go) {
  // Every OnDisable of the tree, then every OnDestroy.
  std::vector<Component*> comps;
  // Gathered into one list first, so hooks that change the tree do not disturb the loops. For a
  // parent P with child C the calls are P and C OnDisable, then P and C OnDestroy.
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    for (auto& c : g->components_) comps.push_back(c.get());
    for (auto& k : g->children_) collect(k.get());
  };
  collect(go);
  for (Component* c : comps) {
    if (!c->hooksDone_ && !c->isTransform_ && c->enabledState_) {
      c->enabledState_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : comps) RunDestroyHooks(c);
  // Comes last, so this function does not make the objects read as inactive while their hooks run.
  std::function<void(GameObject*)> deactivate = [&](GameObject* g) {
    g->activeInHierarchy_ = false;
    for (auto& k : g->children_) deactivate(k.get());
  };
  deactivate(go);
}

void World::ProcessDestroyed() {
  // Destroy hooks may destroy more: go round until nothing is left.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    // Taken out of the members, so whatever the hooks destroy collects there for the next round.
    std::vector<std::unique_ptr<GameObject>> objects = std::move(deadObjects_);
    std::vector<std::unique_ptr<Component>> comps = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
    for (auto& go : objects) RunDestroyHooks(go.get());
    for (auto& c : comps) RunDestroyHooks(c.get());
    // Every tree of this round is unregistered before the first one is freed, so the component
    // lists never point at freed memory.
    std::function<void(GameObject*)> unregister = [&](GameObject* g) {
      for (auto& c : g->components_) Unregister(c.get());
      for (auto& k : g->children_) unregister(k.get());
    };
    for (auto& go : objects) unregister(go.get());
    for (auto& c : comps) Unregister(c.get());
    // Free in the order of destruction: an object destroyed before its former parent goes first.
    for (auto& go : objects) go.reset();
    for (auto& c : comps) c.reset();
  }
  Compact();
}

// Lets a scene load finish off the old scenes, hooks included, before the new one is built.
void World::FlushDestroyed() {
  ProcessDestroyed();
}

// A load calls this last, after the new scene's Awakes and the sceneLoaded event.
void World::NotifySceneLoaded(Scene& scene) {
  for (auto* s : std::vector<WorldSystem*>(orderedSystems_)) s->OnSceneLoaded(scene);
}

}  // namespace engine
