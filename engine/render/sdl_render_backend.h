#pragma once
// The SDL renderer backend. Windowed: a hardware renderer when one is available, else the
// software one. Headless: the software renderer drawing into a plain surface, no window, so
// the same pixels come out on every machine (golden screenshots rely on it).
// Axis-aligned quads of one colour whose picture edges fall on whole texels are copied as
// rectangles; everything else is drawn as triangles, in submission order. Headless, all of it
// is drawn by our own canvas straight into the surface (SDL's software triangles cost many
// times more per pixel), with scaled pictures kept ready-sized between frames.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/axis_quad.h"
#include "engine/render/banded_canvas.h"
#include "engine/render/render_backend.h"
#include "engine/render/scaled_picture_cache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

// Cuts a scaled copy from `src` to `dst` (mirrored along the flipped axes) that reaches past a
// `width` x `height` output down to the texels that reach it, plus one on each side, when each
// texel covers whole pixels; other copies are left as they are. The pixels drawn inside the
// output stay the same.
void CutToOutput(SDL_Rect& src, SDL_Rect& dst, int width, int height, bool flipX, bool flipY);

class SdlRenderBackend : public RenderBackend {
 public:
  // Null (after one log line) when SDL cannot give a renderer.
  static std::unique_ptr<SdlRenderBackend> CreateHeadless(int width, int height);
  // `window` must outlive the backend. `forceSoftware` pins the software renderer.
  static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, bool forceSoftware);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void Resize(int width, int height) override;

  void BeginFrame(Color clear) override;
  // In a window, frames are drawn into a kept texture that is copied to the window; SDL's
  // software renderer draws into the window's own surface, which keeps the last frame by itself
  // (no second copy of the screen).
  bool KeepsLastFrame() const override { return frameTexture_ != nullptr || KeepsWindowSurface(); }
  void BeginFrameIn(Color clear, const PixelRect& area) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(const std::optional<PixelRect>& clip) override;
  void EndFrame() override;
  Image ReadPixels() override;
  // Headless, straight from the offscreen surface's rows.
  bool SaveFramePng(const std::string& path) override;

  TextureId CreateTexture(const Image& image) override;
  bool UpdateTexture(TextureId texture, const Image& image) override;
  void DestroyTexture(TextureId texture) override;

  bool isSoftware() const { return software_; }
  bool KeepsWindowSurface() const { return window_ != nullptr && software_; }
  // Headless: the ready-sized pictures kept between frames.
  const ScaledPictureCache& scaledPictures() const { return scaled_; }
  const std::string& rendererName() const { return rendererName_; }

 private:
  SdlRenderBackend() = default;
  bool Setup(SDL_Renderer* renderer);
  void RefreshSize();
  // Window only: the kept frame at the output's size; true when it was made anew (its
  // pixels are then undefined). Null when the renderer cannot draw into textures.
  bool EnsureFrameTexture();
  void ApplyClip(const std::optional<PixelRect>& clip);
  // One of our textures: SDL's in a window, our canvas's own pixels headless.
  struct TextureEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<uint32_t> argb;   // headless (no SDL texture then): the pixels our canvas reads
    std::vector<uint32_t> spans;  // and their opaque extent per row
  };
  SDL_Texture* MakeTexture(const Image& image);
  // Draws `quad` as a rectangle when it can be; false leaves it to the geometry path.
  bool CopyRect(TextureId id, TextureEntry* entry, const AxisQuad& quad);
  void DrawOnCanvas(TextureId id, TextureEntry* entry, std::span<const Vertex> vertices,
                    std::span<const int> indices);
  bool CopyOnCanvas(TextureId id, TextureEntry* entry, const AxisQuad& quad);
  void ForgetScaled(TextureId id);
  bool DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    std::span<const int> indices);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::string rendererName_;
  int width_ = 0, height_ = 0;
  std::unordered_map<TextureId, TextureEntry> textures_;
  TextureId nextTexture_ = 1;
  std::unique_ptr<BandedCanvas> canvas_;  // headless only
  ScaledPictureCache scaled_;
  int64_t frameNumber_ = 0;
  SDL_Texture* frameTexture_ = nullptr;
  int frameTextureWidth_ = 0, frameTextureHeight_ = 0;
  bool frameTextureFailed_ = false;       // said once, then frames go straight to the window
  std::optional<PixelRect> frameArea_;    // the part the frame in progress redraws
  std::vector<uint8_t> scratchVertices_;  // SDL_Vertex storage, reused every draw
  std::vector<uint32_t> scratchPixels_;
};

}  // namespace engine
