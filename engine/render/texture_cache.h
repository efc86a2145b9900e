#pragma once
// Textures of sprites on one backend, made at first use and kept by sprite name. A sprite
// whose picture was replaced under the same name gets a fresh texture.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(RenderBackend& backend) : backend_(backend) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // kNoTexture when the sprite has no picture or the backend refused it.
  TextureId Get(const Sprite& sprite);
  void Clear();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const Image> source;  // keeps identity: a new picture means a new texture
    TextureId texture = kNoTexture;
  };
  RenderBackend& backend_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
