#pragma once
// Sprite pictures baked ahead of the game: every sprite packed into a few PNG pages plus an
// index of where each one sits and how it is placed, so a start reads pictures instead of
// drawing them. The pages decode on worker threads while the game starts.
#include <memory>
#include <string>
#include <thread>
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
// and placement straight away; the pages are decoded on worker threads into those sprites'
// pictures, whose pixels must not be read before WaitForAtlasPictures (or Wait) returns.
class SpriteAtlasLoad {
 public:
  SpriteAtlasLoad() = default;
  // Stops pages not yet begun and waits for the ones being read.
  ~SpriteAtlasLoad();
  SpriteAtlasLoad(const SpriteAtlasLoad&) = delete;
  SpriteAtlasLoad& operator=(const SpriteAtlasLoad&) = delete;

  // False (after one log line) when the folder has no readable index; nothing is loaded then.
  bool Start(const std::string& dir);
  const SpriteMap& sprites() const { return sprites_; }
  // Waits for this folder's pages. A page that cannot be read leaves its sprites in the
  // magenta-and-black stand-in, with one log line.
  void Wait();

 private:
  struct Work;
  std::shared_ptr<Work> work_;
  std::vector<std::thread> workers_;
  SpriteMap sprites_;
};

// Waits until every atlas being read has its pictures; at once when none is. Whoever reads a
// sprite's pixels calls it first.
void WaitForAtlasPictures();

}  // namespace engine
