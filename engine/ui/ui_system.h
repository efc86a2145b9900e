#pragma once
// The UI of the current world: its canvases in drawing order, the graphics on each, taps
// resolved against them, and the canvas pass of the renderer (after the world: world-space
// canvases, then screen canvases, then overlays, each plane in sorting order and each canvas's
// graphics in hierarchy order).
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;     // the canvas that sorts it
  Ref<Camera> camera;     // the canvas camera; null for overlays
  Vector3 worldPosition;  // the tapped point on the graphic's plane
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;  // drawing position within its canvas; higher is on top
  bool isValid() const { return gameObject.get() != nullptr; }
};

// Where a canvas stands in the frame, back to front. A world-space canvas belongs to the scene
// (labels and numbers over things of the field), so it stays under everything laid over the
// screen, whatever its sorting order: no popup, confirmation or dimming can have a world label
// drawn across it. Sorting orders compare only within one plane.
enum class CanvasPlane { World, Screen, Overlay };

class UiSystem : public WorldSystem {
 public:
  // One canvas that sorts on its own, with the graphics drawn on it, bottom to top.
  struct CanvasBatch {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
    bool overlay = false;
    CanvasPlane plane = CanvasPlane::Screen;
    int sortingOrder = 0;
    std::vector<Graphic*> graphics;
  };

  UiSystem();
  ~UiSystem() override;
  static UiSystem& Get() { return World::Current().GetSystem<UiSystem>(); }

  int order() const override { return -50; }
  // Fits root canvases to the screen before input is handled.
  void OnFrameStart() override;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  int NextCanvasIndex() { return ++canvasCounter_; }
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Every canvas batch, back to front.
  std::vector<CanvasBatch> BuildDrawOrder() const;
  // Graphics under the point, front to back.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

  // Draws every canvas (also called by the renderer's overlay pass).
  void Draw(Painter& painter, TextureCache& textures);
  // Number of graphics drawn by the last Draw.
  int lastDrawnGraphics() const { return lastDrawn_; }

  // Pictures made at run time (texts), one texture per owner.
  TextureId PictureTexture(RenderBackend& backend, const Object& owner, uint64_t version,
                           const engine::Image& image);
  size_t pictureTextureCount() const { return pictures_.size(); }

 private:
  struct PictureEntry {
    LifeFlagPtr owner;
    uint64_t version = 0;
    TextureId texture = kNoTexture;
    int width = 0, height = 0;
    RenderBackend* backend = nullptr;
  };
  void ReleaseDeadPictures();
  void EnsurePass();

  std::vector<Canvas*> canvases_;
  int canvasCounter_ = 0;
  int lastDrawn_ = 0;
  int passId_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unordered_map<int, PictureEntry> pictures_;  // by owner instance id
};

// The clip rectangle (screen pixels) that the masks above `go` give it, or none.
std::optional<PixelRect> ClipFor(const GameObject* go, const Camera* cam);

}  // namespace engine::ui
