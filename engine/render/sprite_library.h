#pragma once
// All sprites of the game, baked once from the sprite table into pictures. Glyph sprites are
// drawn by the glyph baker the text layer registers at start-up; until one is registered (or
// when it gives nothing) a circle of the entry's colour stands in.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_table.h"

namespace engine {

class SpriteLibrary {
 public:
  using GlyphBaker = std::function<Image(std::string_view utf8, int pixelSize)>;

  // The library the game draws from.
  static SpriteLibrary& Shared();
  // Registered once at start-up by the text layer; nullptr goes back to the stand-in circles.
  static void SetGlyphBaker(GlyphBaker baker);

  // Reads the table and bakes every entry (replacing sprites of the same name). Returns the
  // number of sprites added.
  int LoadTable(const std::string& path);
  // Adds the sprites of a baked atlas folder (see sprite_atlas.h), replacing sprites of the same
  // name; their pixels are read when first needed (FillAtlasPicture). False (after one log
  // line) when the folder has no readable index: nothing is added then.
  bool LoadAtlasAsync(const std::string& dir);
  // Reads the pixels of every sprite of the last atlas now.
  void FinishLoading();
  void Add(const SpriteDef& def);
  // A sprite from a picture made at run time.
  std::shared_ptr<const Sprite> AddPicture(const std::string& name, Image picture,
                                           float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f},
                                           SliceBorder border = {});

  // Null when there is no such sprite; quiet.
  std::shared_ptr<const Sprite> Find(std::string_view name) const;
  // Never null: an unknown name logs one error (once per name) and gives the magenta stand-in.
  std::shared_ptr<const Sprite> Get(std::string_view name);
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  size_t size() const { return sprites_.size(); }
  std::vector<std::string> Names() const;
  void Clear();

  // The picture of one table entry, as Add bakes it.
  static Image Bake(const SpriteDef& def);
  static std::shared_ptr<const Sprite> MissingSprite();

 private:
  SpriteMap sprites_;
  std::unique_ptr<SpriteAtlasLoad> pending_;
  std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
