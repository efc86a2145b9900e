#include "engine/render/texture_cache.h"

#include "engine/render/sprite_atlas.h"

namespace engine {

TextureId TextureCache::Get(const Sprite& sprite) {
  if (!sprite.image || sprite.image->empty()) return kNoTexture;
  Entry& entry = entries_[sprite.name];
  if (entry.source == sprite.image && entry.texture != kNoTexture) return entry.texture;
  FillAtlasPicture(*sprite.image);  // a baked sprite's pixels are read when first drawn
  if (entry.texture != kNoTexture) backend_.DestroyTexture(entry.texture);
  entry.source = sprite.image;
  entry.texture = backend_.CreateTexture(*sprite.image);
  // The texture holds its own copy; a baked picture can be read again if it is ever needed.
  if (entry.texture != kNoTexture) ReleaseAtlasPicture(*sprite.image);
  return entry.texture;
}

void TextureCache::Clear() {
  for (auto& [name, entry] : entries_) {
    if (entry.texture != kNoTexture) backend_.DestroyTexture(entry.texture);
  }
  entries_.clear();
}

}  // namespace engine
