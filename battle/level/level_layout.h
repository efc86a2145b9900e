#pragma once
// A level's authored layout, read from content/levels: the closed tracks (laid clockwise) with
// their hub joints, the hub, the outposts beside the track (some bought at start), the parking
// stretch, the area the camera must show, the fence (its lower-left and upper-right corners)
// and spawn areas (the waves bring their own).
#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TrackLayout {
  // A rounded rectangle (8 knots) when `points` is empty, else a smooth curve through them.
  float width = 2.4f, height = 3.2f, radius = 0.6f;
  engine::Vector2 offset{0, 0};
  std::vector<engine::Vector2> points;
  // Each joint: the end at the hub's connector, then the end on the track.
  std::vector<std::pair<engine::Vector2, engine::Vector2>> joints;
};

struct OutpostLayout {
  engine::Vector2 position;
  bool purchased = false;
};

struct LevelLayout {
  std::string name;
  engine::Vector2 hub{0, 0};
  std::vector<TrackLayout> tracks;
  std::vector<OutpostLayout> outposts;
  engine::Vector2 parkingRange{0.4f, 0.6f};
  // The world area the camera keeps in view on every screen shape.
  engine::Rect view{-1.8f, -2.6f, 3.6f, 5.2f};
  std::vector<engine::Vector2> fenceOutline;
  std::vector<engine::Rect> spawnAreas;
};

// Reads one layout; a bad file gives one error naming file, field and problem, and nullopt.
std::optional<LevelLayout> LoadLevelLayout(const std::string& path);
// Every layout listed in content/levels/levels.json, one per world in list order. A broken
// file logs one line and its world plays NeutralLevelLayout(), so later worlds keep their place.
std::vector<LevelLayout> LoadShippedLevelLayouts();
// The plain level a broken world falls back to: the default rounded track round a hub at the
// origin, a joint on each side, six outposts (the two upper side ones bought).
LevelLayout NeutralLevelLayout();
// The shape rules of a layout; empty when sound, else the first problem.
std::string ValidateLevelLayout(const LevelLayout& layout);
