#pragma once
// The SDL renderer backend. Windowed: a hardware renderer when one is available, else the
// software one. Headless: the software renderer drawing into a plain surface, no window, so
// the same pixels come out on every machine (golden screenshots rely on it).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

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
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(const std::optional<PixelRect>& clip) override;
  void EndFrame() override;
  Image ReadPixels() override;

  TextureId CreateTexture(const Image& image) override;
  bool UpdateTexture(TextureId texture, const Image& image) override;
  void DestroyTexture(TextureId texture) override;

  bool isSoftware() const { return software_; }
  const std::string& rendererName() const { return rendererName_; }

 private:
  SdlRenderBackend() = default;
  bool Setup(SDL_Renderer* renderer);
  void RefreshSize();
  SDL_Texture* MakeTexture(const Image& image);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::string rendererName_;
  int width_ = 0, height_ = 0;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  // Headless only: each texture's picture, to make it again when the surface is resized.
  std::unordered_map<TextureId, Image> keptPictures_;
  TextureId nextTexture_ = 1;
  std::vector<uint8_t> scratchVertices_;  // SDL_Vertex storage, reused every draw
  std::vector<uint32_t> scratchPixels_;
};

}  // namespace engine
