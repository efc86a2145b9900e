#include "battle/level/level_layout.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"

using nlohmann::json;

namespace {

struct Bad {
  std::string field, problem;
};

engine::Vector2 Vec(const json& j, const std::string& field) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw Bad{field, "expected [x, y]"};
  return {j[0].get<float>(), j[1].get<float>()};
}

float Num(const json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw Bad{where + key, "expected a number"};
  return j[key].get<float>();
}

engine::Rect RectOf(const json& j, const std::string& field) {
  if (!j.is_array() || j.size() != 4) throw Bad{field, "expected [x, y, width, height]"};
  for (const auto& v : j)
    if (!v.is_number()) throw Bad{field, "expected numbers"};
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

LevelLayout Parse(const json& j) {
  if (!j.is_object()) throw Bad{"(root)", "expected an object"};
  LevelLayout l;
  l.name = j.value("name", std::string());
  if (j.contains("hub")) l.hub = Vec(j["hub"], "hub");
  if (!j.contains("tracks") || !j["tracks"].is_array()) throw Bad{"tracks", "expected a list"};
  for (size_t i = 0; i < j["tracks"].size(); ++i) {
    const json& t = j["tracks"][i];
    std::string where = "tracks[" + std::to_string(i) + "].";
    TrackLayout tl;
    tl.width = Num(t, "width", tl.width, where);
    tl.height = Num(t, "height", tl.height, where);
    tl.radius = Num(t, "radius", tl.radius, where);
    if (t.contains("offset")) tl.offset = Vec(t["offset"], where + "offset");
    if (t.contains("points"))
      for (size_t k = 0; k < t["points"].size(); ++k)
        tl.points.push_back(Vec(t["points"][k], where + "points[" + std::to_string(k) + "]"));
    if (!t.contains("joints") || !t["joints"].is_array())
      throw Bad{where + "joints", "expected a list"};
    for (size_t k = 0; k < t["joints"].size(); ++k) {
      const json& jt = t["joints"][k];
      std::string f = where + "joints[" + std::to_string(k) + "]";
      if (!jt.is_array() || jt.size() != 2) throw Bad{f, "expected [hub end, track end]"};
      tl.joints.emplace_back(Vec(jt[0], f + "[0]"), Vec(jt[1], f + "[1]"));
    }
    l.tracks.push_back(tl);
  }
  if (!j.contains("outposts") || !j["outposts"].is_array())
    throw Bad{"outposts", "expected a list"};
  for (size_t i = 0; i < j["outposts"].size(); ++i) {
    const json& o = j["outposts"][i];
    std::string where = "outposts[" + std::to_string(i) + "]";
    if (!o.is_object() || !o.contains("position"))
      throw Bad{where, "expected {position, purchased}"};
    OutpostLayout ol;
    ol.position = Vec(o["position"], where + ".position");
    ol.purchased = o.value("purchased", false);
    l.outposts.push_back(ol);
  }
  if (j.contains("parkingRange")) l.parkingRange = Vec(j["parkingRange"], "parkingRange");
  if (j.contains("view")) l.view = RectOf(j["view"], "view");
  if (j.contains("fence"))
    for (size_t k = 0; k < j["fence"].size(); ++k)
      l.fenceOutline.push_back(Vec(j["fence"][k], "fence[" + std::to_string(k) + "]"));
  if (j.contains("spawnAreas"))
    for (size_t k = 0; k < j["spawnAreas"].size(); ++k)
      l.spawnAreas.push_back(RectOf(j["spawnAreas"][k], "spawnAreas[" + std::to_string(k) + "]"));
  return l;
}

}  // namespace

std::string ValidateLevelLayout(const LevelLayout& l) {
  if (l.tracks.empty()) return "tracks: a level needs at least one track";
  for (size_t i = 0; i < l.tracks.size(); ++i) {
    const TrackLayout& t = l.tracks[i];
    std::string where = "tracks[" + std::to_string(i) + "]";
    if (t.joints.empty()) return where + ".joints: a track needs at least one hub joint";
    if (t.points.empty() && (t.width <= 0 || t.height <= 0))
      return where + ": width and height must be positive";
    if (!t.points.empty() && t.points.size() < 3) return where + ".points: at least three points";
    if (!t.points.empty()) {
      // Shoelace: a clockwise loop (y up) has a negative signed area.
      double area = 0;
      for (size_t k = 0; k < t.points.size(); ++k) {
        const auto& a = t.points[k];
        const auto& b = t.points[(k + 1) % t.points.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
      }
      if (area >= 0) return where + ".points: the track must be laid clockwise";
    }
  }
  for (float v : {l.parkingRange.x, l.parkingRange.y})
    if (v < 0 || v >= 1) return "parkingRange: both ends must lie in [0, 1)";
  if (l.parkingRange.x > l.parkingRange.y) return "parkingRange: x must not exceed y";
  if (l.outposts.empty()) return "outposts: a level needs outposts";
  if (l.view.width <= 0 || l.view.height <= 0) return "view: width and height must be positive";
  return {};
}

std::optional<LevelLayout> LoadLevelLayout(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error(path + ": cannot be read");
    return std::nullopt;
  }
  try {
    json j = json::parse(in);
    LevelLayout l = Parse(j);
    if (std::string problem = ValidateLevelLayout(l); !problem.empty()) {
      engine::Log::Error(path + ": " + problem);
      return std::nullopt;
    }
    return l;
  } catch (const Bad& b) {
    engine::Log::Error(path + ": " + b.field + ": " + b.problem);
  } catch (const std::exception& e) {
    engine::Log::Error(path + ": not valid JSON: " + e.what());
  }
  return std::nullopt;
}

std::vector<LevelLayout> LoadShippedLevelLayouts() {
  std::string dir = engine::Application::contentPath() + "/levels/";
  std::vector<LevelLayout> out;
  std::ifstream in(dir + "levels.json");
  if (!in) {
    engine::Log::Error(dir + "levels.json: cannot be read");
    return out;
  }
  try {
    json j = json::parse(in);
    for (const auto& name : j.at("levels")) {
      if (auto l = LoadLevelLayout(dir + name.get<std::string>())) out.push_back(*l);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(dir + "levels.json: levels: " + e.what());
  }
  return out;
}
