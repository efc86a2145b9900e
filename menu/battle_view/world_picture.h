#pragma once
// The carousel's picture of a world, drawn from that world's authored layout (its track, hub,
// outposts and fence) so a player recognises the level before playing it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/sprite.h"

// What the picture shows of a level layout file.
struct WorldPictureLayout {
  struct Track {
    // A rounded rectangle when `points` is empty, else a smooth closed curve through them.
    float width = 2.4f, height = 3.2f, radius = 0.6f;
    engine::Vector2 offset{0, 0};
    std::vector<engine::Vector2> points;
    std::vector<std::pair<engine::Vector2, engine::Vector2>> joints;
  };
  std::string name;
  engine::Vector2 hub{0, 0};
  std::vector<Track> tracks;
  std::vector<std::pair<engine::Vector2, bool>> outposts;  // position, bought at start
  std::vector<engine::Vector2> fence;                      // lower-left, upper-right corners
};

// One layout per world listed in content/levels/levels.json, in list order. A file that cannot
// be read logs one line and gives a plain layout, so later worlds keep their place.
std::vector<WorldPictureLayout> LoadWorldPictureLayouts();

// The picture of world `worldIndex` (its colours change from world to world), `width` x
// `height` canvas units when shown at scale 1.
std::shared_ptr<const engine::Sprite> DrawWorldPicture(const WorldPictureLayout& layout,
                                                       int worldIndex, float width, float height);
