#pragma once
// The sprite table: every sprite the game uses, by name, and how its picture is made.
// Read from content/sprites.json at start-up.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/painter.h"

namespace engine {

// Hole: the fill everywhere but a round see-through hole of `radius` at the centre, whose edge
// fades over two pixels (a blocker that lets one spot through).
enum class SpriteShape { Square, RoundedRect, Circle, Ring, Glow, Hole };

struct SpriteDef {
  std::string name;
  bool isGlyph = false;
  std::string glyph;  // UTF-8 text of the emoji, for glyph sprites
  SpriteShape shape = SpriteShape::Square;
  int width = 64, height = 64;  // picture pixels
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  SliceBorder border;
  float radius = 0;     // corner radius of rounded rectangles; the hole's radius
  float thickness = 0;  // ring width
  Color fill = Color::white();
  Color fillBottom = Color::white();  // gradient end (rounded rectangles); equals fill if unset
  Color outline = Color::clear();
  float outlineWidth = 0;
  Color placeholderColor = Color::gray();  // glyphs: the circle drawn while no emoji font is there
};

// Entries that fail their checks are left out, each with one error line naming the file, the
// entry and the field. A file that cannot be read or parsed gives an empty table.
std::vector<SpriteDef> LoadSpriteTable(const std::string& path);
std::vector<SpriteDef> ParseSpriteTable(const std::string& jsonText, const std::string& fileName);

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace engine
