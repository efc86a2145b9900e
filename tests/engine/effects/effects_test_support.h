#pragma once
// The game's sprite table, read once for every effects test (bands and particles name
// sprites from it), with stand-in circles for glyphs so pictures are the same everywhere.
#include <string>

#include "engine/render/sprite_library.h"

namespace engine::testing {

inline void LoadGameSprites() {
  static const bool loaded = [] {
    SpriteLibrary::SetGlyphBaker(nullptr);
    SpriteLibrary::Shared().LoadTable(std::string(HUBLINE_SOURCE_DIR) + "/content/sprites.json");
    return true;
  }();
  (void)loaded;
}

}  // namespace engine::testing
