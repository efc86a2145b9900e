#pragma once
// Sprite pictures baked ahead of the game: every sprite packed into a few PNG pages plus an
// index of where each one sits and how it is placed, so a start reads pictures instead of
// drawing them. The pages decode on worker threads, one page each.
#include <future>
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

// The sprites of an atlas folder, read on worker threads. Get() waits for them; a missing
// or broken folder gives an empty map and one log line (written by Get, on its caller's thread).
class SpriteAtlasLoad {
 public:
  static SpriteAtlasLoad Start(const std::string& dir);
  SpriteAtlasLoad() = default;
  bool valid() const { return result_.valid(); }
  SpriteMap Get();

 private:
  struct Result {
    SpriteMap sprites;
    std::string error;
  };
  std::future<Result> result_;
};

}  // namespace engine
