/*
 * Puts a renderer on the render system's list while it is enabled and keeps its sorting layer and
 * material. registered_ makes repeated enable or disable calls do nothing.
 */
#include "engine/render/renderer.h"

#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/world.h"

namespace engine {
Renderer::Renderer() : shared_(Material::Default()) {}

Renderer::~Renderer() {
  if (registered_) {
    // A renderer can be destroyed after its world has gone, so neither world nor system is
    // assumed.
    if (World* w = World::CurrentOrNull()) {
      if (auto* system = w->FindSystem<RenderSystem>()) system->Unregister(this);
    }
  }
}

void Renderer::Awake() {
  creationIndex_ = NextCreationIndex();
}

void Renderer::OnEnable() {
  if (registered_) return;
  World::Current().GetSystem<RenderSystem>().Register(this);
  registered_ = true;
}

void Renderer::OnDisable() {
  if (!registered_) return;
  if (auto* system = World::Current().FindSystem<RenderSystem>()) system->Unregister(this);
  registered_ = false;
}

void Renderer::SetSortingLayerName(const std::string& name) {
  sortingLayerIndex_ = SortingLayers::IndexOf(name);
  // Read back by index, so name and index agree.
  sortingLayerName_ = SortingLayers::names()[static_cast<size_t>(sortingLayerIndex_)];
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!own_) own_ = std::make_shared<Material>(*shared_);
  return own_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = material ? std::move(material) : Material::Default();
  // activeMaterial prefers the own copy, which would hide the new shared one.
  own_.reset();
}

}  // namespace engine
