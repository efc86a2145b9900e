/*
 * Runs one frame from start to present: each camera filters the registered renderers into a shared
 * scratch list, sorts it and draws it, then overlay passes run, due screenshots are read back and
 * the frame ends. Drawing goes through a painter and texture cache that exist only while a backend
 * is set. Renderers store their own positions in the registered and last-drawn lists, and those
 * positions are checked against the list before use, so a stale one does no harm.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

namespace engine {

void RenderSystem::SetBackend(RenderBackend* backend) {
  // The same backend again keeps its textures: a frame loop sets it every frame.
  if (backend == backend_ && (painter_ || !backend)) return;
  // The texture cache and painter are built on the skipper when there is one, so they are
  // destroyed before it.
  textures_.reset();
  painter_.reset();
  skipper_.reset();
  backend_ = backend;
  if (backend_) {
    // The skip setting is read only here; changing it later has no effect until a different
    // backend is set.
    if (skipUnchanged_) skipper_ = std::make_unique<UnchangedFrameSkipper>(*backend_);
    RenderBackend& drawTo = skipper_ ? *skipper_ : *backend_;
    painter_ = std::make_unique<Painter>(drawTo);
    textures_ = std::make_unique<TextureCache>(drawTo);
  }
}

int RenderSystem::AddOverlayPass(int order, OverlayPass pass) {
  const int id = nextPassId_++;
  passes_.push_back({id, order, std::move(pass)});
  // Stable, so passes with equal order run in the order they were added.
  std::stable_sort(passes_.begin(), passes_.end(),
                   [](const Pass& a, const Pass& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void RenderSystem::RequestScreenshot(double gameTime, std::string path) {
  screenshots_.push_back({gameTime, std::move(path)});
}

// The list's order does not matter: drawing sorts by layer, order and creation, which tells
// every two renderers apart. So a renderer leaves by swapping in the last one (pooled shots
// come and go many times a frame among thousands of enemies).
void RenderSystem::Register(Renderer* renderer) {
  // Registering twice changes nothing. An unregistered renderer holds SIZE_MAX, which fails the
  // size test.
  if (renderer->listIndex_ < renderers_.size() && renderers_[renderer->listIndex_] == renderer)
    return;
  renderer->listIndex_ = renderers_.size();
  renderers_.push_back(renderer);
}

void RenderSystem::Unregister(Renderer* renderer) {
  const size_t i = renderer->listIndex_;
  if (i < renderers_.size() && renderers_[i] == renderer) {
    // Removing B from [A, B, C, D] gives [A, D, C], with D's index now 1. If the renderer is
    // itself last, the next line rewrites its own index, so the reset to SIZE_MAX must come
    // afterwards.
    renderers_[i] = renderers_.back();
    renderers_[i]->listIndex_ = i;
    renderers_.pop_back();
  }
  renderer->listIndex_ = SIZE_MAX;
  const size_t d = renderer->drawnIndex_;
  if (d < drawn_.size() && drawn_[d] == renderer) {
    // A hole keeps the other renderers' indices valid; lastDrawOrder() closes the holes when
    // somebody asks.
    drawn_[d] = nullptr;
    // Seen by several cameras, it is in the list more than once (its index is the last).
    if (drawnByCameras_ > 1)
      std::replace(drawn_.begin(), drawn_.end(), renderer, static_cast<Renderer*>(nullptr));
    drawnHasHoles_ = true;
  }
  renderer->drawnIndex_ = SIZE_MAX;
}

const std::vector<Renderer*>& RenderSystem::lastDrawOrder() const {
  if (drawnHasHoles_) {
    std::erase(drawn_, nullptr);
    // Closing holes shifts positions, so indices are rewritten. A renderer listed more than once
    // ends with its last position.
    for (size_t i = 0; i < drawn_.size(); ++i) drawn_[i]->drawnIndex_ = i;
    drawnHasHoles_ = false;
  }
  return drawn_;
}

void RenderSystem::SortForDrawing(std::vector<Renderer*>& renderers) {
  std::sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayerIndex() != b->sortingLayerIndex()) {
      return a->sortingLayerIndex() < b->sortingLayerIndex();
    }
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex() < b->creationIndex();
  });
}

void RenderSystem::OnRender() {
  DrawFrame();
}

void RenderSystem::DrawFrame() {
  // Cleared before the early returns, so a frame that is not drawn reports an empty draw order.
  drawn_.clear();
  drawnHasHoles_ = false;
  drawnByCameras_ = 0;
  // Without a backend nothing is drawn; screenshots wait for a frame that is.
  if (!backend_) return;
  if (drawOnlyForScreenshots_ && !ScreenshotDue()) return;
  const std::vector<Camera*> cameras = Camera::allCameras();
  const Color clear = cameras.empty() ? Color::black() : cameras.front()->backgroundColor;
  painter_->BeginFrame(clear);
  for (Camera* camera : cameras) {
    const Rect pixels = camera->pixelRect();
    painter_->SetClipRect(PixelRect{static_cast<int>(pixels.x), static_cast<int>(pixels.y),
                                    static_cast<int>(pixels.width),
                                    static_cast<int>(pixels.height)});
    // BeginFrame already cleared with the first camera's colour; later cameras fill only their own
    // rectangle.
    if (camera != cameras.front() && camera->clearFlags == CameraClearFlags::SolidColor) {
      painter_->FillRect(pixels, Color32::From(camera->backgroundColor));
    }
    visible_.clear();
    for (Renderer* r : renderers_) {
      // Masking with 31 keeps the shift in range: layer 5 tests bit 5, and layer 33 would test bit
      // 1.
      if (r->isActiveAndEnabled() && (camera->cullingMask & (1 << (r->gameObject()->layer & 31)))) {
        visible_.push_back(r);
      }
    }
    SortForDrawing(visible_);
    ++drawnByCameras_;
    RenderContext context{
        *painter_, *textures_, *camera, camera->worldToScreenMatrix(), camera->pixelsPerUnit(),
        pixels};
    for (Renderer* r : visible_) {
      r->Draw(context);
      r->drawnIndex_ = drawn_.size();
      drawn_.push_back(r);
    }
  }
  // Overlay passes start unclipped, not confined to the last camera's rectangle.
  painter_->SetClipRect(std::nullopt);
  for (const Pass& pass : passes_) pass.fn(*painter_, *textures_);
  // Pixels are read after the overlays, so screenshots include them, and before EndFrame presents
  // the frame.
  TakeDueScreenshots();
  painter_->EndFrame();
}

bool RenderSystem::ScreenshotDue() const {
  const double now = Time::timeAsDouble();
  return std::any_of(screenshots_.begin(), screenshots_.end(),
                     [now](const Shot& s) { return s.time <= now; });
}

void RenderSystem::TakeDueScreenshots() {
  if (screenshots_.empty()) return;
  const double now = Time::timeAsDouble();
  std::vector<Shot> due;
  // Due shots leave the queue before saving, so a failed write is counted but not retried.
  std::erase_if(screenshots_, [&](const Shot& s) {
    if (s.time > now) return false;
    due.push_back(s);
    return true;
  });
  if (due.empty()) return;
  // One read-back serves every shot due in this frame.
  const Image frame = painter_->ReadPixels();
  for (const Shot& s : due) {
    if (SavePng(frame, s.path))
      Log::Info("Screenshot written: " + s.path);
    else
      ++failedScreenshots_;
  }
}

}  // namespace engine
