#include "engine/render/png_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "engine/base/log.h"

namespace engine {
namespace {
std::atomic<int64_t> writeNanoseconds{0};

struct WriteTimer {
  std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
  ~WriteTimer() {
    writeNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - begin)
                            .count();
  }
};
}  // namespace

double PngWriteSeconds() {
  return static_cast<double>(writeNanoseconds.load()) * 1e-9;
}

bool SavePng(const Image& image, const std::string& path) {
  const WriteTimer timer;
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("PNG: nothing to write to " + path);
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("PNG: cannot wrap the picture for " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("PNG: cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

Image LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("PNG: cannot read " + path + ": " + IMG_GetError());
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("PNG: cannot convert " + path + ": " + SDL_GetError());
    return {};
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
