#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/ui/layout_group.h"
#include "engine/ui/layout_interfaces.h"

namespace engine::ui {
namespace {

template <class I>
bool HasEnabled(const GameObject* go) {
  for (const auto& c : go->components()) {
    if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  }
  return false;
}

template <class I>
std::vector<I*> Enabled(const GameObject* go) {
  std::vector<I*> out;
  for (const auto& c : go->components()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (auto* p = dynamic_cast<I*>(c.get())) out.push_back(p);
  }
  return out;
}

// Children first, then the object's own elements; stops where nothing takes part in layout.
void CalculateInputs(RectTransform* rect, int axis) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  auto elements = Enabled<ILayoutElement>(go);
  if (elements.empty() && !HasEnabled<ILayoutGroup>(go)) return;
  for (const auto& child : go->children()) {
    if (auto* rt = GetRectTransform(child.get())) CalculateInputs(rt, axis);
  }
  for (ILayoutElement* e : elements) {
    if (axis == 0)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
  }
}

// Parents first: self controllers (size fitters) before groups, then the children.
void ApplyControllers(RectTransform* rect, int axis) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  auto controllers = Enabled<ILayoutController>(go);
  if (controllers.empty()) return;
  auto run = [axis](ILayoutController* c) {
    if (axis == 0)
      c->SetLayoutHorizontal();
    else
      c->SetLayoutVertical();
  };
  for (ILayoutController* c : controllers) {
    if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
  }
  for (ILayoutController* c : controllers) {
    if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
  }
  // Copy: a controller may not change the children, but be safe against it.
  std::vector<RectTransform*> kids;
  for (const auto& child : go->children()) {
    if (auto* rt = GetRectTransform(child.get())) kids.push_back(rt);
  }
  for (RectTransform* rt : kids) ApplyControllers(rt, axis);
}

// Sibling path from the scene root, for hierarchy order.
std::vector<int> PathOf(const Transform* t) {
  std::vector<int> path;
  for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

void Rebuild(RectTransform* root) {
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(root, axis);
    ApplyControllers(root, axis);
  }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->alive() || !rect->gameObject()) return;
  World* world = World::CurrentOrNull();
  if (!world) return;
  RectTransform* root = rect;
  for (RectTransform* p = rect->parentRect(); p; p = p->parentRect()) {
    if (!HasEnabled<ILayoutGroup>(p->gameObject())) break;
    root = p;
  }
  if (root == rect && !HasEnabled<ILayoutController>(rect->gameObject())) return;
  world->GetSystem<LayoutSystem>().Mark(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || !rect->alive()) return;
  Rebuild(rect);
  if (World* world = World::CurrentOrNull()) world->GetSystem<LayoutSystem>().CountRebuild();
}

void LayoutRebuilder::RectSizeChanged(RectTransform* rect) {
  // A group lays its children out again when its own size changes; a child's new size matters
  // to the group above it only through layout elements, which mark themselves.
  if (HasEnabled<ILayoutController>(rect->gameObject())) MarkLayoutForRebuild(rect);
}

void LayoutSystem::Mark(RectTransform* root) {
  for (const auto& r : pending_) {
    if (r.Is(root)) return;
  }
  pending_.push_back(root);
}

void LayoutSystem::Register(LayoutGroup* group) {
  groups_.push_back(group);
}
void LayoutSystem::Unregister(LayoutGroup* group) {
  std::erase(groups_, group);
}

void LayoutSystem::OnLateUpdate() {
  // Switching a child on or off gives no notice to its parent, so groups compare their
  // children with what they last laid out.
  for (LayoutGroup* g : groups_) {
    if (g->ChildrenChangedSinceLayout()) g->SetDirty();
  }
  RebuildPending();
}

void LayoutSystem::RebuildPending() {
  if (rebuilding_) return;
  rebuilding_ = true;
  // A rebuild may mark more (a size fitter resizing a group); give it a few rounds.
  for (int round = 0; round < 4 && !pending_.empty(); ++round) {
    std::vector<Ref<RectTransform>> work;
    work.swap(pending_);
    std::erase_if(work, [](const Ref<RectTransform>& r) {
      return !r || !r->gameObject()->activeInHierarchy();
    });
    std::vector<std::pair<std::vector<int>, RectTransform*>> ordered;
    for (auto& r : work) ordered.emplace_back(PathOf(r.get()), r.get());
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [path, rt] : ordered) {
      if (!rt->alive()) continue;
      Rebuild(rt);
      ++rebuilds_;
    }
    // Marks caused by our own writes to sizes of objects we just laid out are settled.
    std::erase_if(pending_, [&](const Ref<RectTransform>& r) {
      for (auto& [path, rt] : ordered) {
        if (r.Is(rt)) return true;
      }
      return false;
    });
  }
  rebuilding_ = false;
}

}  // namespace engine::ui
