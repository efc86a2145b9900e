#include "engine/render/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/base/log.h"
#include "engine/render/png_io.h"

namespace engine {
namespace {

// Our pictures are RGBA bytes; the software renderer blends fastest in its own ARGB words.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

void ToArgb(const Image& image, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(image.width) * image.height);
  SoftCanvas::FromRgba(image.rgba.data(), out.size(), out.data());
}

// The byte count must match the dimensions exactly, since the conversion trusts width and height:
// a 3 x 2 picture needs 24 bytes. The cast comes first so the product is computed in size_t rather
// than int.
bool WellFormed(const Image& image) {
  return !image.empty() && image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

// One axis of CutToOutput: keeps the texels [first, last) (counted from the destination's
// start, so from the source's end when `mirrored`) that reach the output, plus one texel on
// each side for the filter. False when a texel covers no whole number of pixels.
bool CutAxis(int& srcAt, int& srcLength, int& dstAt, int& dstLength, int output, bool mirrored) {
  if (srcLength <= 0 || dstLength % srcLength != 0) return false;
  const int pixelsPerTexel = dstLength / srcLength;
  int first = 0, last = srcLength;
  if (dstAt < 0) first = std::max(0, -dstAt / pixelsPerTexel - 1);
  if (dstAt + dstLength > output)
    last = std::min(srcLength, (output - dstAt + pixelsPerTexel - 1) / pixelsPerTexel + 1);
  if (last <= first) return false;
  srcAt += mirrored ? srcLength - last : first;
  srcLength = last - first;
  dstAt += first * pixelsPerTexel;
  dstLength = srcLength * pixelsPerTexel;
  return true;
}

}  // namespace

// SDL's software renderer scales a copy that reaches past the output into a picture of the
// whole destination before blending the visible part (a 1024-texel overlay drawn at 4096
// pixels: 64 MB, every frame). Where each texel covers whole pixels, the copy is cut to the
// texels that reach the output and one more on each side, so the same pixels come out of a
// picture at most a little larger than the output.
void CutToOutput(SDL_Rect& src, SDL_Rect& dst, int width, int height, bool flipX, bool flipY) {
  const bool past = dst.x < 0 || dst.y < 0 || dst.x + dst.w > width || dst.y + dst.h > height;
  if (!past || (src.w == dst.w && src.h == dst.h)) return;
  SDL_Rect s = src, d = dst;
  if (CutAxis(s.x, s.w, d.x, d.w, width, flipX) && CutAxis(s.y, s.h, d.y, d.h, height, flipY)) {
    src = s;
    dst = d;
  }
}

// The size is raised to at least 1 x 1, so a zero or negative request still yields a surface.
// Until the backend exists, each failure has to free what was made before it; afterwards the
// destructor does that.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateHeadless(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
  if (!surface) {
    Log::Error(std::string("Render: cannot make an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("Render: cannot make the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
  // Must be set before Setup, which builds the canvas only when it finds a surface here.
  backend->surface_ = surface;
  if (!backend->Setup(renderer)) return nullptr;
  return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window,
                                                                    bool forceSoftware) {
  if (!window) {
    Log::Error("Render: no window to draw into");
    return nullptr;
  }
  // SDL reads this hint while it creates a renderer, so setting it later would not affect this
  // one.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Renderer* renderer = nullptr;
  if (!forceSoftware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // Reached both when software is forced and when the accelerated attempt failed, so a machine
  // without a usable GPU still gets a picture.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error(std::string("Render: cannot make a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
  backend->window_ = window;
  if (!backend->Setup(renderer)) return nullptr;
  return backend;
}

bool SdlRenderBackend::Setup(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    rendererName_ = info.name ? info.name : "";
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  RefreshSize();
  if (surface_) {
    canvas_ = std::make_unique<BandedCanvas>(static_cast<uint32_t*>(surface_->pixels), surface_->w,
                                             surface_->h, surface_->pitch / 4,
                                             BandedCanvas::ThreadsFromEnvironment());
    // Queued draws may read a ready-sized copy: they run before it goes.
    scaled_.SetBeforeDrop([this] {
      if (canvas_) canvas_->Flush();
    });
  }
  return true;
}

SdlRenderBackend::~SdlRenderBackend() {
  canvas_.reset();  // its queued draws read the pictures below
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  for (auto& [id, entry] : textures_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::RefreshSize() {
  int w = 0, h = 0;
  // A failed query or a zero size, as a minimised window may report, keeps the last good size, so
  // the y flip still has a usable height.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  }
}

void SdlRenderBackend::Resize(int width, int height) {
  if (!surface_) {
    RefreshSize();  // a window renderer follows its window by itself
    return;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  // The software renderer is bound to its surface, so both are made again. Textures live in
  // the canvas's own copies here, which stay as they are under the same ids.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("Render: cannot resize the offscreen surface: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  canvas_.reset();  // finishes its queued draws on the old surface
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = surface;
  Setup(renderer);
}

bool SdlRenderBackend::EnsureFrameTexture() {
  if (!window_ || frameTextureFailed_ || KeepsWindowSurface()) return false;
  if (frameTexture_ && frameTextureWidth_ == width_ && frameTextureHeight_ == height_) return false;
  if (frameTexture_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
  }
  frameTexture_ =
      SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!frameTexture_) {
    Log::Error(std::string("Render: cannot keep frames in a texture, drawing each in full: ") +
               SDL_GetError());
    frameTextureFailed_ = true;
    return false;
  }
  SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
  frameTextureWidth_ = width_;
  frameTextureHeight_ = height_;
  return true;
}

void SdlRenderBackend::BeginFrameIn(Color clear, const PixelRect& area) {
  if (!KeepsLastFrame()) {
    BeginFrame(clear);
    return;
  }
  const int keptWidth = width_, keptHeight = height_;
  RefreshSize();
  // A texture made anew, or a window of another size, holds nothing of the last frame.
  if (EnsureFrameTexture() || !KeepsLastFrame() || width_ != keptWidth || height_ != keptHeight) {
    BeginFrame(clear);
    return;
  }
  CountFrameBegin();
  ++frameNumber_;
  if (frameTexture_) SDL_SetRenderTarget(renderer_, frameTexture_);
  frameArea_ = area;
  ApplyClip(std::nullopt);
  const Color32 c = Color32::From(clear);
  const SDL_Rect r{area.x, height_ - area.y - area.height, area.width, area.height};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::BeginFrame(Color clear) {
  CountFrameBegin();
  if (!renderer_) return;
  if (window_) {
    RefreshSize();
    EnsureFrameTexture();
    if (frameTexture_) SDL_SetRenderTarget(renderer_, frameTexture_);
    frameArea_.reset();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Color32 c = Color32::From(clear);
  ++frameNumber_;
  if (canvas_) {
    if (frameNumber_ % 60 == 0) scaled_.Trim(frameNumber_);
    canvas_->SetClip(nullptr);
    canvas_->Clear(c);  // our fill beats SDL_FillRect on the surface (see SoftCanvas::Clear)
    return;
  }
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
  if (!renderer_ || indices.empty()) return;
  // Checked once for the whole batch, before either path runs, because both index `vertices`
  // directly afterwards.
  if (!ValidIndices(vertices, indices)) {
    Log::Error("Render: a draw with out-of-range indices was dropped");
    return;
  }
  TextureEntry* entry = nullptr;
  if (texture != kNoTexture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
      Log::Error("Render: a draw with an unknown texture was dropped");
      return;
    }
    entry = &it->second;
    if (!canvas_ && !entry->texture) return;  // lost in a failed resize; already logged
  }
  if (canvas_) {
    DrawOnCanvas(texture, entry, vertices, indices);
    Count(&RenderStats::drawCalls, 1);
    Count(&RenderStats::triangles, static_cast<int64_t>(indices.size() / 3));
    Count(&RenderStats::vertices, static_cast<int64_t>(vertices.size()));
    return;
  }
  // Plain bytes hold the SDL vertices because the header only forward-declares SDL_Vertex. The
  // whole batch is converted up front, so the runs below can pass sub-ranges of `indices` without
  // renumbering them.
  scratchVertices_.resize(vertices.size() * sizeof(SDL_Vertex));
  auto* out = reinterpret_cast<SDL_Vertex*>(scratchVertices_.data());
  const float h = static_cast<float>(height_);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    // Turns y over: with a height of 1080, y = 0 lands on 1080, the bottom edge, and y = 1080 on
    // 0. The uv values pass through unchanged.
    out[i].position = {v.position.x, h - v.position.y};
    out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out[i].tex_coord = {v.uv.x, v.uv.y};
  }
  // Quads that can be copied are; the triangles between them go as geometry, keeping the
  // order in which everything was submitted.
  SDL_Texture* sdlTexture = entry ? entry->texture : nullptr;
  const int vertexCount = static_cast<int>(vertices.size());
  size_t runStart = 0, k = 0;
  int64_t copies = 0;
  // `runStart` marks the first index not yet drawn and `k` the one being looked at. With two loose
  // triangles followed by a quad, k reaches 6, indices 0 to 5 are flushed as geometry, the quad
  // takes 6 to 11, and both move to 12. Flushing before the quad is what keeps later shapes on top
  // of earlier ones.
  while (k < indices.size()) {
    const std::optional<AxisQuad> quad = MatchAxisQuad(vertices, indices, k);
    if (!quad) {
      k += 3;
      continue;
    }
    if (k > runStart &&
        !DrawGeometry(sdlTexture, out, vertexCount, indices.subspan(runStart, k - runStart))) {
      return;
    }
    if (CopyRect(texture, entry, *quad)) {
      ++copies;
    } else if (!DrawGeometry(sdlTexture, out, vertexCount, indices.subspan(k, 6))) {
      return;
    }
    k += 6;
    runStart = k;
  }
  // Triangles after the last quad, or the whole batch when it held no quad, are still waiting
  // here.
  if (k > runStart &&
      !DrawGeometry(sdlTexture, out, vertexCount, indices.subspan(runStart, k - runStart))) {
    return;
  }
  // Counts one draw call per submitted batch, however many SDL calls it was split into. A geometry
  // failure returns earlier and leaves these counters as they were.
  Count(&RenderStats::drawCalls, 1);
  Count(&RenderStats::rectCopies, copies);
  Count(&RenderStats::triangles, static_cast<int64_t>(indices.size() / 3));
  Count(&RenderStats::vertices, static_cast<int64_t>(vertices.size()));
}

bool SdlRenderBackend::DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices,
                                    int vertexCount, std::span<const int> indices) {
  if (SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices.data(),
                         static_cast<int>(indices.size())) != 0) {
    Log::Error(std::string("Render: geometry draw failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderBackend::CopyRect(TextureId id, TextureEntry* entry, const AxisQuad& quad) {
  const std::optional<QuadCopy> plan =
      PlanQuadCopy(quad, entry ? entry->width : 0, entry ? entry->height : 0, height_);
  if (!plan) return false;
  if (plan->empty()) return true;
  SDL_Rect dst{plan->dstX, plan->dstY, plan->dstWidth, plan->dstHeight};
  const Color32 c = quad.color;
  if (!entry) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    return SDL_RenderFillRect(renderer_, &dst) == 0;
  }
  SDL_Texture* texture = entry->texture;
  SDL_Rect src{plan->srcX, plan->srcY, plan->srcWidth, plan->srcHeight};
  if (software_) CutToOutput(src, dst, width_, height_, plan->flipX, plan->flipY);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (!plan->flipX && !plan->flipY) return SDL_RenderCopy(renderer_, texture, &src, &dst) == 0;
  // SDL mirrors the source rectangle as it copies: no mirrored copy of the picture is kept.
  const int flip = (plan->flipX ? SDL_FLIP_HORIZONTAL : 0) | (plan->flipY ? SDL_FLIP_VERTICAL : 0);
  return SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip)) == 0;
}

void SdlRenderBackend::DrawOnCanvas(TextureId id, TextureEntry* entry,
                                    std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
  const SoftPicture picture =
      entry ? SoftPicture{entry->argb.data(), entry->width, entry->height, entry->spans.data()}
            : SoftPicture{};
  const float h = static_cast<float>(height_);
  auto corner = [&](int index) {
    const Vertex& v = vertices[static_cast<size_t>(index)];
    return CanvasVertex{{v.position.x, h - v.position.y}, v.color, v.uv};
  };
  int64_t copies = 0;
  size_t k = 0;
  while (k < indices.size()) {
    if (const std::optional<AxisQuad> quad = MatchAxisQuad(vertices, indices, k)) {
      if (CopyOnCanvas(id, entry, *quad)) {
        ++copies;
        k += 6;
        continue;
      }
    }
    // Two triangles sharing a diagonal (the painter's quads, turned): one pass when it can.
    if (k + 6 <= indices.size() && indices[k + 3] == indices[k] &&
        indices[k + 4] == indices[k + 2] &&
        canvas_->FillQuad(corner(indices[k]), corner(indices[k + 1]), corner(indices[k + 2]),
                          corner(indices[k + 5]), picture)) {
      k += 6;
      continue;
    }
    canvas_->FillTriangle(corner(indices[k]), corner(indices[k + 1]), corner(indices[k + 2]),
                          picture);
    k += 3;
  }
  Count(&RenderStats::rectCopies, copies);
}

// Tries the cheapest way first: a plain fill without a texture, then a direct copy when each
// target pixel has its own texel and nothing is flipped, and last a scaled or flipped picture from
// the cache. As in CopyRect, false hands the quad back to be drawn as triangles.
bool SdlRenderBackend::CopyOnCanvas(TextureId id, TextureEntry* entry, const AxisQuad& quad) {
  const std::optional<QuadCopy> plan =
      PlanQuadCopy(quad, entry ? entry->width : 0, entry ? entry->height : 0, height_);
  if (!plan) return false;
  if (plan->empty()) return true;
  const CanvasRect dst{plan->dstX, plan->dstY, plan->dstWidth, plan->dstHeight};
  if (!entry) {
    canvas_->FillRect(dst, quad.color);
    return true;
  }
  const SoftPicture whole{entry->argb.data(), entry->width, entry->height, entry->spans.data()};
  if (!plan->flipX && !plan->flipY && plan->srcWidth == plan->dstWidth &&
      plan->srcHeight == plan->dstHeight) {
    canvas_->CopyPicture(whole, plan->srcX, plan->srcY, dst, quad.color);
    return true;
  }
  // The key holds what shapes the pixels: texture, flips, source rectangle and target size.
  // Position and tint are left out because they are applied while copying, so a sprite that moves
  // or fades keeps using the same entry.
  const ScaledPictureCache::Key key{
      static_cast<int>(id), (plan->flipX ? 1 : 0) | (plan->flipY ? 2 : 0),
      plan->srcX,           plan->srcY,
      plan->srcWidth,       plan->srcHeight,
      plan->dstWidth,       plan->dstHeight};
  const ScaledPictureCache::Picture& scaled = scaled_.Get(key, whole, frameNumber_);
  // The cache may hand back a picture of another size than the target; that one is stretched by
  // nearest texel, while an exact match is copied pixel for pixel.
  if (scaled.width == plan->dstWidth && scaled.height == plan->dstHeight) {
    canvas_->CopyPicture(scaled.view(), 0, 0, dst, quad.color);
  } else {
    canvas_->CopyPictureNearest(scaled.view(), dst, quad.color);
  }
  return true;
}

void SdlRenderBackend::ForgetScaled(TextureId id) {
  scaled_.Forget(static_cast<int>(id));
}

void SdlRenderBackend::SetClipRect(const std::optional<PixelRect>& clip) {
  Count(&RenderStats::clipChanges, 1);
  if (!renderer_) return;
  ApplyClip(clip);
}

void SdlRenderBackend::ApplyClip(const std::optional<PixelRect>& asked) {
  // A frame that redraws a part keeps every draw inside it.
  std::optional<PixelRect> clip = asked;
  if (frameArea_) {
    if (!clip) {
      clip = frameArea_;
    } else {
      const int x0 = std::max(clip->x, frameArea_->x), y0 = std::max(clip->y, frameArea_->y);
      const int x1 = std::min(clip->x + clip->width, frameArea_->x + frameArea_->width);
      const int y1 = std::min(clip->y + clip->height, frameArea_->y + frameArea_->height);
      clip = PixelRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
  }
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (canvas_) canvas_->SetClip(nullptr);
    return;
  }
  // SDL measures from the top; an empty clip still has to hide everything, and SDL reads a
  // zero-sized rect as "no clip", so it becomes one pixel outside the surface.
  SDL_Rect r{clip->x, height_ - clip->y - clip->height, std::max(clip->width, 0),
             std::max(clip->height, 0)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
  if (canvas_) {
    const CanvasRect area{r.x, r.y, r.w, r.h};
    canvas_->SetClip(&area);
  }
}

void SdlRenderBackend::EndFrame() {
  Count(&RenderStats::presents, 1);
  if (canvas_) canvas_->Flush();
  if (frameTexture_ && renderer_) {
    frameArea_.reset();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  }
  if (renderer_) SDL_RenderPresent(renderer_);
}

Image SdlRenderBackend::ReadPixels() {
  Image image(width_, height_);
  if (!renderer_) return image;
  if (canvas_) canvas_->Flush();
  // The clip rect also limits reading back; lift it for the read.
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           width_ * 4) != 0) {
    Log::Error(std::string("Render: reading the frame back failed: ") + SDL_GetError());
  }
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
  return image;
}

bool SdlRenderBackend::SaveFramePng(const std::string& path) {
  // The surface's 32-bit ARGB pixels lie in memory as B, G, R, A on a little-endian machine.
  const bool direct = surface_ && renderer_ && surface_->format->format == kTextureFormat &&
                      !SDL_MUSTLOCK(surface_) && SDL_BYTEORDER == SDL_LIL_ENDIAN;
  if (!direct) return RenderBackend::SaveFramePng(path);
  if (canvas_) canvas_->Flush();  // queued band draws first
  SDL_RenderFlush(renderer_);     // what the renderer still holds reaches the surface
  const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
  return SavePngRows(surface_->w, surface_->h, pixels, static_cast<size_t>(surface_->pitch),
                     PngRowOrder::Bgra, path);
}

SDL_Texture* SdlRenderBackend::MakeTexture(const Image& image) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) {
    Log::Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  // The scratch buffer is shared by all uploads; that works because SDL_UpdateTexture copies the
  // pixels before it returns.
  ToArgb(image, scratchPixels_);
  SDL_UpdateTexture(texture, nullptr, scratchPixels_.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

TextureId SdlRenderBackend::CreateTexture(const Image& image) {
  if (!WellFormed(image)) {
    Log::Error("Render: cannot make a texture from an empty or malformed picture");
    return kNoTexture;
  }
  if (!renderer_) return kNoTexture;
  // Headless, our canvas draws everything from its own copy: SDL gets no texture at all.
  SDL_Texture* texture = nullptr;
  if (!canvas_ && !(texture = MakeTexture(image))) return kNoTexture;
  const TextureId id = nextTexture_++;
  TextureEntry& entry = textures_[id];
  entry = TextureEntry{texture, image.width, image.height, {}, {}};
  if (canvas_) {
    ToArgb(image, entry.argb);
    SoftCanvas::RowSpans(entry.argb.data(), image.width, image.height, entry.spans);
  }
  Count(&RenderStats::texturesCreated, 1);
  return id;
}

bool SdlRenderBackend::UpdateTexture(TextureId texture, const Image& image) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  TextureEntry& entry = it->second;
  if (!WellFormed(image) || entry.width != image.width || entry.height != image.height) {
    Log::Error("Render: texture update with a picture of another size was refused");
    return false;
  }
  if (canvas_) {
    canvas_->Flush();  // draws queued before the change show the old picture
    ToArgb(image, entry.argb);
    SoftCanvas::RowSpans(entry.argb.data(), image.width, image.height, entry.spans);
    ForgetScaled(texture);
    return true;
  }
  if (!entry.texture) return false;
  ToArgb(image, scratchPixels_);
  return SDL_UpdateTexture(entry.texture, nullptr, scratchPixels_.data(), image.width * 4) == 0;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  if (canvas_) canvas_->Flush();
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
  ForgetScaled(texture);
  Count(&RenderStats::texturesDestroyed, 1);
}

}  // namespace engine
