#pragma once
// The frame's drawing: every camera by depth, each drawing the enabled renderers of its
// layers sorted by sorting layer, order in layer, then creation; then the overlay passes (the
// UI); screenshots that are due; and one present. Without a backend nothing is drawn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/render/unchanged_frame_skipper.h"
#include "engine/scene/world.h"

namespace engine {

class Renderer;

class RenderSystem : public WorldSystem {
 public:
  using OverlayPass = std::function<void(Painter&, TextureCache&)>;

  static RenderSystem& Get() { return World::Current().GetSystem<RenderSystem>(); }

  // Not owned; must outlive its use here. Null turns drawing off.
  void SetBackend(RenderBackend* backend);
  // On (before SetBackend): a frame whose draws match the one on screen is neither drawn nor
  // presented (a window showing a still screen). Screenshots are still taken at their time.
  void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
  // The next frame is drawn and presented whatever it holds (the window lost its pixels).
  void RedrawNextFrame() {
    if (skipper_) skipper_->Invalidate();
  }
  // Frames not sent to the window because nothing on screen changed.
  int skippedFrames() const { return skipper_ ? skipper_->skippedFrames() : 0; }
  RenderBackend* backend() const { return backend_; }
  Painter* painter() { return painter_.get(); }
  TextureCache* textures() { return textures_.get(); }

  // Drawn after all cameras, lowest order first. Returns an id for RemoveOverlayPass.
  int AddOverlayPass(int order, OverlayPass pass);
  void RemoveOverlayPass(int id);

  // Writes a PNG of the first frame drawn once game time reaches `gameTime`.
  void RequestScreenshot(double gameTime, std::string path);
  size_t pendingScreenshots() const { return screenshots_.size(); }
  // Screenshots whose PNG could not be written (each logged once).
  int failedScreenshots() const { return failedScreenshots_; }
  // On: a frame is drawn only when a screenshot is due at its game time (headless runs). The
  // same test in the same precision decides the drawing and the taking, so a screenshot time
  // on a frame step draws that one frame.
  void SetDrawOnlyForScreenshots(bool on) { drawOnlyForScreenshots_ = on; }

  // Renderers drawn last frame, in draw order (for tests); those gone since are left out.
  const std::vector<Renderer*>& lastDrawOrder() const;
  // Sorts `renderers` into draw order.
  static void SortForDrawing(std::vector<Renderer*>& renderers);

  int order() const override { return 1000; }
  void OnRender() override;
  void DrawFrame();

  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);
  size_t rendererCount() const { return renderers_.size(); }

 private:
  struct Pass {
    int id, order;
    OverlayPass fn;
  };
  struct Shot {
    double time;
    std::string path;
  };
  bool ScreenshotDue() const;
  void TakeDueScreenshots();

  RenderBackend* backend_ = nullptr;
  bool skipUnchanged_ = false;
  std::unique_ptr<UnchangedFrameSkipper> skipper_;  // between the drawing and backend_, when on
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextureCache> textures_;
  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> visible_;
  mutable std::vector<Renderer*> drawn_;  // holes (null) where a renderer left since
  mutable bool drawnHasHoles_ = false;
  int drawnByCameras_ = 0;
  std::vector<Pass> passes_;
  int nextPassId_ = 1;
  std::vector<Shot> screenshots_;
  int failedScreenshots_ = 0;
  bool drawOnlyForScreenshots_ = false;
};

}  // namespace engine
