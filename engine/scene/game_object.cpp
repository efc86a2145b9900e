#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components in reverse order of adding.
  children_.clear();
  while (!components_.empty()) {
    ForgetLookups();  // a destructor may look up the components still here
    components_.pop_back();
  }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  World& world = World::Current();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->InstallTransform(std::make_unique<Transform>());
  GameObject* parentGo = parent ? parent->gameObject() : nullptr;
  if (parentGo && !parentGo->alive()) {
    Log::Error("Creating '" + go->name_ + "' under a destroyed parent; made a scene root instead");
    parentGo = nullptr;
  }
  if (parentGo) {
    go->parent_ = parentGo;
    go->scene_ = parentGo->scene_;
    parentGo->children_.push_back(std::move(owned));
    parentGo->NotifyChildrenChanged();
  } else {
    go->scene_ = &world.activeScene();
    go->scene_->roots_.push_back(std::move(owned));
  }
  // Activation comes last, once parent and scene are set. Only the Transform exists by now; later
  // components are activated by AttachComponent.
  go->RefreshActive();
  return go;
}

GameObject* GameObject::Find(const std::string& name) {
  World& world = World::Current();
  GameObject* found = nullptr;
  std::function<bool(GameObject*)> visit = [&](GameObject* g) {
    // An inactive object hides its whole subtree, so the search skips it. Otherwise a parent is
    // tested before its children, and kept objects come after all loaded scenes.
    if (!g->activeInHierarchy_) return false;
    if (g->name_ == name) {
      found = g;
      return true;
    }
    for (auto& c : g->children_) {
      if (visit(c.get())) return true;
    }
    return false;
  };
  for (auto& s : world.loadedScenes()) {
    for (auto& r : s->roots_) {
      if (visit(r.get())) return found;
    }
  }
  for (auto& r : world.keptScene().roots_) {
    if (visit(r.get())) return found;
  }
  return nullptr;
}

void GameObject::InstallTransform(std::unique_ptr<Transform> t) {
  t->go_ = this;
  if (transform_) {
    t->localPosition_ = transform_->localPosition_;
    t->localRotation_ = transform_->localRotation_;
    t->localScale_ = transform_->localScale_;
    transform_->MarkDead();
    World::Current().TakeDead(std::move(components_[0]));
    components_[0] = std::move(t);
  } else {
    components_.insert(components_.begin(), std::move(t));
  }
  ForgetLookups();
  transform_ = static_cast<Transform*>(components_[0].get());
  // Children kept world values under the old transform.
  for (const auto& child : children_) child->transform_->ForgetWorld();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, bool hasUpdate,
                                       bool hasLateUpdate) {
  Component* p = c.get();
  p->go_ = this;
  p->hasUpdate_ = hasUpdate;
  p->hasLateUpdate_ = hasLateUpdate;
  components_.push_back(std::move(c));
  ForgetLookups();
  World& world = World::Current();
  if (!alive()) {
    p->MarkDead();  // added to an object already destroyed: never runs
    return p;
  }
  world.Register(p);
  if (activeInHierarchy_) world.Activate(p);
  return p;
}

// Under an inactive parent only activeSelf_ changes: the object stays inactive and no hooks run
// until the parent becomes active.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (alive()) RefreshActive();
}

void GameObject::RefreshActive() {
  bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  // An unchanged result ends the walk for this subtree. A child switched off by itself stays off
  // when its parent turns on, and its descendants are not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::Current();
  // Hooks may add or destroy components and children: walk snapshots.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!c->alive() || c->go_ != this) continue;
    if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call did the rest
    if (now) {
      world.Activate(c);
    } else {
      world.Deactivate(c);
    }
  }
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (auto& k : children_) kids.push_back(k.get());
  for (GameObject* k : kids) {
    if (k->alive() && k->parent_ == this && activeInHierarchy_ == now) k->RefreshActive();
  }
}

// Returns the sole owner, so dropping the result destroys the object and its subtree. parent_ and
// scene_ keep their old values for the caller to replace. Null means the object was not in its
// list.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  if (parent_) parent_->NotifyChildrenChanged();
  return owned;
}

// A component added by one of these hooks is not notified in this pass.
void GameObject::NotifyChildrenChanged() {
  // Hooks may add or destroy components: walk a snapshot.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->alive()) c->OnTransformChildrenChanged();
  }
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::Reparent(GameObject* newParent, Scene* newScene, int index) {
  std::unique_ptr<GameObject> owned = DetachFromOwner();
  if (!owned) return;
  if (!alive()) {
    // The old parent's hook destroyed us while we were out of every list.
    World::Current().TakeDead(std::move(owned));
    return;
  }
  parent_ = newParent;
  auto& list = newParent ? newParent->children_ : newScene->roots_;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    list.push_back(std::move(owned));
  } else {
    list.insert(list.begin() + index, std::move(owned));
  }
  SetSceneRecursive(newParent ? newParent->scene_ : newScene);
  ++Transform::placementEpoch_;
  transform_->ForgetWorld();
  if (newParent) newParent->NotifyChildrenChanged();
  // Hooks may add or destroy components and children: walk snapshots.
  std::function<void(GameObject*)> notify = [&](GameObject* g) {
    std::vector<Component*> comps;
    comps.reserve(g->components_.size());
    for (auto& c : g->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      if (c->alive()) c->OnTransformParentChanged();
    }
    std::vector<GameObject*> kids;
    kids.reserve(g->children_.size());
    for (auto& k : g->children_) kids.push_back(k.get());
    for (GameObject* k : kids) {
      if (k->alive() && k->parent_ == g) notify(k);
    }
  };
  notify(this);
  RefreshActive();
}

}  // namespace engine
