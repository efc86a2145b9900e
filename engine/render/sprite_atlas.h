#pragma once
// Sprite pictures baked ahead of the game: every sprite packed into a few PNG pages plus an
// index of where each one sits and how it is placed, so a start reads pictures instead of
// drawing them. A sprite's pixels are read from its page when it is first drawn: a run reads
// only what it shows, and a picture whose texture holds a copy can let its own go.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// Name of the index file inside an atlas folder.
inline constexpr const char* kSpriteAtlasIndex = "sprites.atlas.json";

// Writes the pictures of `sprites` (any order; written by name) into `dir` as pages
// sprites-N.png and the index. False (after one log line) when a file cannot be written.
bool WriteSpriteAtlas(const std::vector<std::shared_ptr<const Sprite>>& sprites,
                      const std::string& dir);

using SpriteMap = std::unordered_map<std::string, std::shared_ptr<const Sprite>>;

// Reading one atlas folder. The index is read at once, so every sprite is there with its size
// and placement straight away; its picture has no pixels (empty `rgba`) until
// FillAtlasPicture, Wait or WaitForAtlasPictures reads them.
class SpriteAtlasLoad {
 public:
  SpriteAtlasLoad() = default;
  // The sprites handed out keep reading their pixels when asked after this is gone.
  ~SpriteAtlasLoad();
  SpriteAtlasLoad(const SpriteAtlasLoad&) = delete;
  SpriteAtlasLoad& operator=(const SpriteAtlasLoad&) = delete;

  // False (after one log line) when the folder has no readable index; nothing is loaded then.
  bool Start(const std::string& dir);
  const SpriteMap& sprites() const { return sprites_; }
  // Reads the pixels of every picture of this folder that has none. A page that cannot be read
  // leaves its sprites in the magenta-and-black stand-in, with one log line per page.
  void Wait();

 private:
  void Forget();
  SpriteMap sprites_;
  std::vector<const Image*> pictures_;
};

// Reads the pixels of an atlas sprite's picture when it has none (see Wait); nothing for any
// other picture. Whoever reads a sprite's pixels calls it first.
void FillAtlasPicture(const Image& picture);
// Lets an atlas picture's pixels go (one that has a copy elsewhere, in a texture); the next
// FillAtlasPicture reads them again. Nothing for any other picture.
void ReleaseAtlasPicture(const Image& picture);
// Reads the pixels of every atlas picture that has none.
void WaitForAtlasPictures();

}  // namespace engine
