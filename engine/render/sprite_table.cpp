/*
 * Reads the sprite table from JSON and keeps the entries that pass their checks. LoadSpriteTable
 * fetches the text and hands it to ParseSpriteTable, which checks the root, then walks the list
 * and makes an EntryReader for an entry once its name is accepted. The reader's methods fill a
 * SpriteDef field by field and record failure in one flag, so a bad entry is dropped whole while
 * the others go on. An optional field that is absent keeps its SpriteDef default.
 */
#include "engine/render/sprite_table.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace engine {
namespace {

using nlohmann::json;

// Pictures larger than this are a typo, not art; refusing them keeps start-up memory sane.
constexpr int kMaxPictureSide = 2048;

// Holds a reference to the JSON entry, so it must not outlive the parsed document. Once `ok` turns
// false it stays false; further reads may still fill fields, but the entry is already lost.
struct EntryReader {
  const json& entry;
  std::string where;  // "sprites.json: sprites[3] (\"coin\")"
  bool ok = true;

  // Logs only the first problem of an entry, since later ones may merely follow from it, such as a
  // border measured against a size that was itself refused.
  void Fail(const std::string& field, const std::string& problem) {
    if (ok) Log::Error(where + ": field \"" + field + "\": " + problem);
    ok = false;
  }
  // Asked before entry[field] because indexing a const nlohmann::json object with a key it lacks
  // is undefined behaviour.
  bool Has(const char* field) const { return entry.contains(field); }

  // The shared content checks, reported in this table's own line format.
  template <class Read>
  bool Checked(const char* field, Read read) {
    // Only FieldError becomes a table error; another kind of exception passes through. The result
    // lets a loop over list items stop at the first bad one.
    try {
      read();
      return true;
    } catch (const content::FieldError& e) {
      Fail(field, e.problem);
      return false;
    }
  }
  void Number(const char* field, float& out, float min, float max) {
    if (!Has(field)) return;
    Checked(field, [&] {
      out = static_cast<float>(content::ReadNumber(entry[field], field, {min, max}));
    });
  }
  void Colour(const char* field, Color& out) {
    if (!Has(field)) return;
    const json& v = entry[field];
    // The type test has to come first: get<std::string>() throws on a value that is not text, and
    // this call does not run inside Checked.
    if (!v.is_string() || !ParseHexColor(v.get<std::string>(), out)) {
      Fail(field, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
  }
  // A number for a square, or [w, h].
  void Size(int& w, int& h) {
    if (!Has("size")) return Fail("size", "is missing");
    const json& v = entry["size"];
    auto side = [&](const json& s, int& out) {
      Checked("size",
              [&] { out = static_cast<int>(content::ReadInteger(s, "size", 1, kMaxPictureSide)); });
    };
    // [128, 64] gives a width of 128 and a height of 64, while a plain 96 gives 96 for both. A
    // list of another length ends in the last branch.
    if (v.is_array() && v.size() == 2) {
      side(v[0], w);
      side(v[1], h);
    } else if (v.is_number()) {
      side(v, w);
      h = w;
    } else {
      Fail("size", "must be a number or [width, height]");
    }
  }
  void Pair(const char* field, Vector2& out, float min, float max) {
    if (!Has(field)) return;
    const json& v = entry[field];
    if (!v.is_array() || v.size() != 2) return Fail(field, "must be [x, y]");
    // Both numbers are collected aside and assigned together, so a bad second one does not leave
    // `out` half changed.
    float xy[2];
    for (int i = 0; i < 2; ++i)
      if (!Checked(field, [&] {
            xy[i] = static_cast<float>(content::ReadNumber(v[i], field, {min, max}));
          }))
        return;
    out = {xy[0], xy[1]};
  }
  void Border(SliceBorder& out, int w, int h) {
    if (!Has("border")) return;
    const json& v = entry["border"];
    if (!v.is_array() || v.size() != 4) return Fail("border", "must be [left, bottom, right, top]");
    float b[4];
    for (int i = 0; i < 4; ++i) {
      if (!Checked("border", [&] {
            b[i] = static_cast<float>(content::ReadNumber(v[i], "border", {0, kMaxPictureSide}));
          }))
        return;
    }
    // Items 0 and 2 share the width, 1 and 3 the height. On a 64 x 64 picture [40, 0, 30, 0] fails
    // because 40 + 30 = 70; a sum of exactly 64 passes.
    if (b[0] + b[2] > w || b[1] + b[3] > h) return Fail("border", "is wider than the picture");
    out = {b[0], b[1], b[2], b[3]};
  }
};

// The match is exact, letter case included, and `out` is written only on a match. A new shape
// needs a row here, its name in ParseSpriteTable's error text and a case in the switch that bakes
// shapes.
bool ShapeFromName(const std::string& name, SpriteShape& out) {
  static const std::pair<const char*, SpriteShape> kShapes[] = {
      {"square", SpriteShape::Square}, {"roundedRect", SpriteShape::RoundedRect},
      {"circle", SpriteShape::Circle}, {"ring", SpriteShape::Ring},
      {"glow", SpriteShape::Glow},     {"hole", SpriteShape::Hole}};
  for (const auto& [n, s] : kShapes) {
    if (name == n) {
      out = s;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseHexColor(const std::string& text, Color& out) {
  // With the length held to 7 or 9, the loop below finds two digits at every step.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form comes out opaque.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1; i < text.size(); i += 2) {
    int value = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char c = text[k];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return false;
      // The first digit of a pair ends up multiplied by 16: "80" gives 8, then 8 * 16 + 0 = 128.
      // In "#FF8000" the pairs start at 1, 3 and 5 and land in bytes 0, 1 and 2 as 255, 128 and 0.
      value = value * 16 + digit;
    }
    bytes[(i - 1) / 2] = static_cast<uint8_t>(value);
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

std::vector<SpriteDef> ParseSpriteTable(const std::string& jsonText, const std::string& fileName) {
  std::vector<SpriteDef> result;
  // With exceptions off, bad JSON comes back as a discarded value, which has to be tested before
  // the root is used.
  json root = json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    Log::Error(fileName + ": not valid JSON");
    return result;
  }
  if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array()) {
    Log::Error(fileName + ": field \"sprites\": must be a list of sprites");
    return result;
  }
  std::set<std::string> names;
  const json& list = root["sprites"];
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string where = fileName + ": sprites[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      Log::Error(where + ": must be an object");
      continue;
    }
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
      Log::Error(where + ": field \"name\": must be a non-empty text");
      continue;
    }
    SpriteDef def;
    def.name = e["name"].get<std::string>();
    where += " (\"" + def.name + "\")";
    // The name is claimed before the other fields are checked, so a later entry with the same name
    // is refused even when the first one fails.
    if (!names.insert(def.name).second) {
      Log::Error(where + ": field \"name\": used by an earlier sprite");
      continue;
    }
    EntryReader r{e, where};
    const bool glyph = e.contains("glyph"), shape = e.contains("shape");
    // Equal flags mean both fields or neither. With both, the error names "shape" as the extra
    // one; with neither, it names "glyph" as the absent one.
    if (glyph == shape) {
      r.Fail(glyph ? "shape" : "glyph", "a sprite needs exactly one of \"glyph\" or \"shape\"");
      continue;
    }
    if (glyph) {
      def.isGlyph = true;
      if (!e["glyph"].is_string() || e["glyph"].get<std::string>().empty()) {
        r.Fail("glyph", "must be a non-empty text");
      } else {
        def.glyph = e["glyph"].get<std::string>();
      }
      r.Colour("color", def.placeholderColor);
    } else if (!e["shape"].is_string() ||
               !ShapeFromName(e["shape"].get<std::string>(), def.shape)) {
      r.Fail("shape", "must be one of square, roundedRect, circle, ring, glow, hole");
    }
    // Size comes before the border, whose check needs the final width and height. Reading goes on
    // after a failure because the decision falls at the end, on `ok`.
    r.Size(def.width, def.height);
    r.Number("pixelsPerUnit", def.pixelsPerUnit, 0.001f, 100000.0f);
    r.Pair("pivot", def.pivot, 0, 1);
    r.Border(def.border, def.width, def.height);
    r.Number("radius", def.radius, 0, kMaxPictureSide);
    r.Number("thickness", def.thickness, 0, kMaxPictureSide);
    r.Colour("fill", def.fill);
    // Copied before `fillBottom` is read: an entry that gives only `fill` stays one flat colour,
    // where the default would fade it to white.
    def.fillBottom = def.fill;
    r.Colour("fillBottom", def.fillBottom);
    r.Colour("outline", def.outline);
    r.Number("outlineWidth", def.outlineWidth, 0, kMaxPictureSide);
    // `thickness` defaults to 0 and its range check accepts 0, so this test is what catches a ring
    // that leaves it out.
    if (def.shape == SpriteShape::Ring && !glyph && !(def.thickness > 0)) {
      r.Fail("thickness", "a ring needs a thickness above 0");
    }
    if (r.ok) result.push_back(std::move(def));
  }
  return result;
}

std::vector<SpriteDef> LoadSpriteTable(const std::string& path) {
  std::string problem;
  const std::optional<std::string> text = content::ReadContentText(path, problem);
  if (!text) {
    Log::Error(problem + "; no sprites");
    return {};
  }
  // Error lines carry the bare file name: "content/sprites.json" becomes "sprites.json", and a
  // path without a slash is used whole.
  const size_t slash = path.find_last_of('/');
  return ParseSpriteTable(*text, slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
