#pragma once
// Base of everything drawn in the world: sprites, lines, trails, particles. Enabled renderers
// on active objects are drawn once per frame by the render system, sorted by sorting layer,
// then order in layer, then creation.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

// What a renderer needs to draw itself through one camera.
struct RenderContext {
  Painter& painter;
  TextureCache& textures;
  const Camera& camera;
  Matrix4x4 worldToScreen;
  float pixelsPerUnit;  // screen pixels per world unit
  Rect screenRect;      // the camera's pixels, for culling
};

class Renderer : public Component {
 public:
  ~Renderer() override;

  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(const std::string& name);
  int sortingLayerIndex() const { return sortingLayerIndex_; }
  int creationIndex() const { return creationIndex_; }

  // This renderer's own material, copied from the shared one on first use.
  const std::shared_ptr<Material>& material();
  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // Whichever is in effect for drawing.
  const Material& activeMaterial() const { return own_ ? *own_ : *shared_; }

  // World-space bounds (x/y), for culling and hit tests.
  virtual Rect bounds() const = 0;
  virtual void Draw(RenderContext& context) = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Renderer();
  // Colour after the material's tint, as bytes for the painter.
  Color32 Tinted(Color color) const { return Color32::From(color * activeMaterial().tint()); }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingLayerIndex_ = 0;
  int creationIndex_ = 0;
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
  bool registered_ = false;
  friend class RenderSystem;
  // Places in the render system's lists, so leaving them takes constant time.
  size_t listIndex_ = SIZE_MAX;
  size_t drawnIndex_ = SIZE_MAX;
};

}  // namespace engine
