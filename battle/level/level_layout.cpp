/*
 * Turns level files into LevelLayout values and supplies a built-in plain layout for worlds that
 * cannot be read. Parse checks the shape and range of single fields and throws FieldError at the
 * first bad one; ValidateLevelLayout then checks rules that span fields. ReadLevelLayout joins the
 * two and reduces any failure to one line of text, which the two public loaders log.
 */
#include "battle/level/level_layout.h"

#include <nlohmann/json.hpp>

#include "core/levels/level_list.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

using nlohmann::json;

namespace {

namespace content = engine::content;
using content::FieldError;

// Level coordinates and sizes are a few world units; anything beyond this is a typo.
constexpr content::Range kCoordinate{-1000, 1000};
// Zero passes here; ValidateLevelLayout later demands a positive width and height from a track
// without points.
constexpr content::Range kSize{0, 1000};

// The index is added to the field's name, so a bad second number of "hub" is reported as "hub[1]".
engine::Vector2 Vec(const json& j, const std::string& field) {
  if (!j.is_array() || j.size() != 2) throw FieldError{field, "expected [x, y]"};
  return {static_cast<float>(content::ReadNumber(j[0], field + "[0]", kCoordinate)),
          static_cast<float>(content::ReadNumber(j[1], field + "[1]", kCoordinate))};
}

// All four numbers use the coordinate range, so the sign of a size is not checked here; for the
// view ValidateLevelLayout does it.
engine::Rect RectOf(const json& j, const std::string& field) {
  if (!j.is_array() || j.size() != 4) throw FieldError{field, "expected [x, y, width, height]"};
  float v[4];
  for (size_t i = 0; i < 4; ++i)
    v[i] = static_cast<float>(
        content::ReadNumber(j[i], field + "[" + std::to_string(i) + "]", kCoordinate));
  return {v[0], v[1], v[2], v[3]};
}

// Returns a reference and copies nothing, so the document must outlive it; ReadLevelLayout holds
// the document for the whole of Parse.
const json& List(const content::Reader& r, const char* key) {
  return r.RequiredList(key);
}

// Tracks, their joints and outposts are required lists. The fields guarded by Has may be left out
// and then keep the value LevelLayout or TrackLayout starts with.
LevelLayout Parse(const json& j) {
  const content::Reader root(j, "");
  LevelLayout l;
  l.name = root.Text("name", "");
  if (root.Has("hub")) l.hub = Vec(root.At("hub"), "hub");
  const json& tracks = List(root, "tracks");
  for (size_t i = 0; i < tracks.size(); ++i) {
    const content::Reader t(tracks[i], "tracks[" + std::to_string(i) + "]");
    TrackLayout tl;
    // The current value is passed as the fallback, so a missing key keeps the TrackLayout default.
    tl.width = t.Number("width", tl.width, kSize);
    tl.height = t.Number("height", tl.height, kSize);
    tl.radius = t.Number("radius", tl.radius, kSize);
    if (t.Has("offset")) tl.offset = Vec(t.At("offset"), t.Path("offset"));
    if (t.Has("points")) {
      const json& pts = List(t, "points");
      for (size_t k = 0; k < pts.size(); ++k)
        tl.points.push_back(Vec(pts[k], t.Path("points[" + std::to_string(k) + "]")));
    }
    const json& joints = List(t, "joints");
    for (size_t k = 0; k < joints.size(); ++k) {
      const json& jt = joints[k];
      std::string f = t.Path("joints[" + std::to_string(k) + "]");
      if (!jt.is_array() || jt.size() != 2) throw FieldError{f, "expected [hub end, track end]"};
      // The order matters: hub end first, track end second.
      tl.joints.emplace_back(Vec(jt[0], f + "[0]"), Vec(jt[1], f + "[1]"));
    }
    l.tracks.push_back(tl);
  }
  const json& outposts = List(root, "outposts");
  for (size_t i = 0; i < outposts.size(); ++i) {
    const content::Reader o(outposts[i], "outposts[" + std::to_string(i) + "]");
    OutpostLayout ol;
    ol.position = Vec(o.At("position"), o.Path("position"));
    ol.purchased = o.Bool("purchased", false);
    l.outposts.push_back(ol);
  }
  if (root.Has("parkingRange")) l.parkingRange = Vec(root.At("parkingRange"), "parkingRange");
  if (root.Has("view")) l.view = RectOf(root.At("view"), "view");
  if (root.Has("fence")) {
    const json& fence = List(root, "fence");
    for (size_t k = 0; k < fence.size(); ++k)
      l.fenceOutline.push_back(Vec(fence[k], "fence[" + std::to_string(k) + "]"));
  }
  if (root.Has("spawnAreas")) {
    const json& areas = List(root, "spawnAreas");
    for (size_t k = 0; k < areas.size(); ++k)
      l.spawnAreas.push_back(RectOf(areas[k], "spawnAreas[" + std::to_string(k) + "]"));
  }
  return l;
}

// The layout at `path`, or nullopt with `error` holding the one line that says why.
std::optional<LevelLayout> ReadLevelLayout(const std::string& path, std::string& error) {
  // On failure `error` has been handed to ReadJsonFile to fill, so there is nothing to add here.
  const std::optional<json> loaded = content::ReadJsonFile(path, error);
  if (!loaded) return std::nullopt;
  const json& j = *loaded;
  try {
    LevelLayout l = Parse(j);
    // Runs only on a fully parsed layout. Its messages carry no file name, so the path is put in
    // front.
    if (std::string problem = ValidateLevelLayout(l); !problem.empty()) {
      error = path + ": " + problem;
      return std::nullopt;
    }
    return l;
  } catch (const FieldError& e) {
    error = content::Describe(path, e);
  }
  return std::nullopt;
}

}  // namespace

LevelLayout NeutralLevelLayout() {
  LevelLayout l;
  l.name = "Plain";
  l.hub = {0, 0};
  TrackLayout t;  // the default rounded rectangle, 2.4 x 3.2, round the hub
  // The track is 2.4 wide, so its sides lie at x -1.2 and 1.2, where the two joints end.
  t.joints = {{{-0.3f, 0}, {-1.2f, 0}}, {{0.3f, 0}, {1.2f, 0}}};
  l.tracks = {t};
  // The first two outposts start purchased, the other four do not.
  l.outposts = {{{-1.55f, 1.0f}, true},   {{1.55f, 1.0f}, true},   {{0, 2.2f}, false},
                {{-1.55f, -0.9f}, false}, {{1.55f, -0.9f}, false}, {{0, -2.2f}, false}};
  l.parkingRange = {0.62f, 0.88f};
  l.view = {-2.0f, -2.6f, 4.0f, 5.2f};
  l.fenceOutline = {{-1.8f, -2.45f}, {1.8f, -2.45f}};
  // The view's top is at -2.6 + 5.2 = 2.6, so this strip, starting at 2.7, lies just outside it.
  l.spawnAreas = {{-1.5f, 2.7f, 3.0f, 0.4f}};
  return l;
}

// Returns the first problem found, or an empty string for a valid layout.
std::string ValidateLevelLayout(const LevelLayout& l) {
  if (l.tracks.empty()) return "tracks: a level needs at least one track";
  for (size_t i = 0; i < l.tracks.size(); ++i) {
    const TrackLayout& t = l.tracks[i];
    std::string where = "tracks[" + std::to_string(i) + "]";
    if (t.joints.empty()) return where + ".joints: a track needs at least one hub joint";
    // Width and height count only when no points are given; a track with points may leave them at
    // any value.
    if (t.points.empty() && (t.width <= 0 || t.height <= 0))
      return where + ": width and height must be positive";
    if (!t.points.empty() && t.points.size() < 3) return where + ".points: at least three points";
    if (!t.points.empty()) {
      // Shoelace: a clockwise loop (y up) has a negative signed area.
      double area = 0;
      for (size_t k = 0; k < t.points.size(); ++k) {
        const auto& a = t.points[k];
        // The modulo joins the last point back to the first, closing the loop.
        const auto& b = t.points[(k + 1) % t.points.size()];
        // The sum is twice the signed area. The clockwise square (0,0), (0,1), (1,1), (1,0) gives
        // 0 - 1 - 1 + 0 = -2 and passes.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
      }
      // Zero is refused too, as for points that all lie on one line.
      if (area >= 0) return where + ".points: the track must be laid clockwise";
    }
  }
  for (float v : {l.parkingRange.x, l.parkingRange.y})
    if (v < 0 || v >= 1) return "parkingRange: both ends must lie in [0, 1)";
  // Equal ends are accepted.
  if (l.parkingRange.x > l.parkingRange.y) return "parkingRange: x must not exceed y";
  if (l.outposts.empty()) return "outposts: a level needs outposts";
  if (l.view.width <= 0 || l.view.height <= 0) return "view: width and height must be positive";
  return {};
}

// The reason for a failure goes to the log only; the caller just sees nullopt.
std::optional<LevelLayout> LoadLevelLayout(const std::string& path) {
  std::string error;
  std::optional<LevelLayout> l = ReadLevelLayout(path, error);
  if (!l) engine::Log::Error(error);
  return l;
}

// Gives exactly one layout per listed world, in list order, so an index into the list is also an
// index into the result.
std::vector<LevelLayout> LoadShippedLevelLayouts() {
  std::vector<LevelLayout> out;
  for (const LevelListEntry& world : ReadLevelList().worlds) {
    // A broken world keeps its place and plays the plain layout.
    std::string error = world.problem;
    std::optional<LevelLayout> l;
    // A problem already noted in the level list skips the reading and becomes the logged reason.
    if (error.empty()) l = ReadLevelLayout(world.path, error);
    if (!l) {
      engine::Log::Error(error + "; world " + std::to_string(out.size()) +
                         " plays the plain layout");
      l = NeutralLevelLayout();
    }
    out.push_back(std::move(*l));
  }
  return out;
}
