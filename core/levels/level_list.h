#pragma once
// The list of world files in content/levels/levels.json, read by the battle's layouts and the
// menu's world pictures alike.
#include <string>
#include <vector>

// Every world builds a layout and a picture at start; six are shipped. A list longer than this
// is a broken file, not content (a thousand worlds took over a minute to reach the menu).
inline constexpr size_t kMaxListedWorlds = 100;

struct LevelListEntry {
  std::string path;     // the world's file, empty when its entry is broken
  std::string problem;  // why it is broken: one line naming levels.json and the field
};

struct LevelList {
  // One entry per world, in world order; a broken entry keeps its world's place, so the worlds
  // after it keep their numbers.
  std::vector<LevelListEntry> worlds;
};

// The shipped list. When the file itself is unusable one line is logged and the list is empty;
// broken entries are left to the caller to log with what it falls back to.
LevelList ReadLevelList();
