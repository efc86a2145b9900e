/*
 * Turns the level list into layouts and a layout into a sprite. LoadWorldPictureLayouts reads each
 * listed file through ReadLayout and Parse, and replaces what fails with PlainLayout, so the
 * result has one entry per world. DrawWorldPicture then paints one layout in software, back to
 * front: frame and ground, fence, tracks with their joints, hub, outposts. Its scale and centre
 * are fixed before the first level shape is drawn, because px and line convert world units to
 * pixels with them.
 */
#include "menu/battle_view/world_picture.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/levels/level_list.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"
#include "engine/render/shape_raster.h"
#include "engine/spline/smooth_spline.h"

namespace {

namespace content = engine::content;
using engine::Color;
using engine::Vector2;
using nlohmann::json;

constexpr content::Range kCoordinate{-1000, 1000};
// Picture pixels per canvas unit: on a phone the picture is drawn pixel for pixel, unscaled.
constexpr float kPixelsPerCanvasUnit = 1.0f;

// Throws FieldError for anything but a two-element array; the field name travels along so that the
// log can point to the exact entry, such as tracks[0].points[2][1].
Vector2 Vec(const json& j, const std::string& field) {
  if (!j.is_array() || j.size() != 2) throw content::FieldError{field, "expected [x, y]"};
  return {static_cast<float>(content::ReadNumber(j[0], field + "[0]", kCoordinate)),
          static_cast<float>(content::ReadNumber(j[1], field + "[1]", kCoordinate))};
}

// Only "tracks" is demanded; the other parts are read when present and otherwise keep the struct's
// defaults. Errors leave as exceptions, so a half-filled layout never reaches the caller.
WorldPictureLayout Parse(const json& j) {
  const content::Reader root(j, "");
  WorldPictureLayout l;
  l.name = root.Text("name", "");
  if (root.Has("hub")) l.hub = Vec(root.At("hub"), "hub");
  const json& tracks = root.RequiredList("tracks");
  for (size_t i = 0; i < tracks.size(); ++i) {
    const content::Reader t(tracks[i], "tracks[" + std::to_string(i) + "]");
    WorldPictureLayout::Track tl;
    // The struct's own values, 2.4 by 3.2 with radius 0.6, serve as the fallbacks, so they are
    // kept in one place.
    tl.width = t.Number("width", tl.width, content::kNotNegative);
    tl.height = t.Number("height", tl.height, content::kNotNegative);
    tl.radius = t.Number("radius", tl.radius, content::kNotNegative);
    if (t.Has("offset")) tl.offset = Vec(t.At("offset"), t.Path("offset"));
    if (t.Has("points")) {
      const json& pts = t.RequiredList("points");
      for (size_t k = 0; k < pts.size(); ++k)
        tl.points.push_back(Vec(pts[k], t.Path("points[" + std::to_string(k) + "]")));
    }
    if (t.Has("joints")) {
      const json& joints = t.RequiredList("joints");
      for (size_t k = 0; k < joints.size(); ++k) {
        const std::string f = t.Path("joints[" + std::to_string(k) + "]");
        if (!joints[k].is_array() || joints[k].size() != 2)
          throw content::FieldError{f, "expected [hub end, track end]"};
        tl.joints.emplace_back(Vec(joints[k][0], f + "[0]"), Vec(joints[k][1], f + "[1]"));
      }
    }
    l.tracks.push_back(std::move(tl));
  }
  if (root.Has("outposts")) {
    const json& outposts = root.RequiredList("outposts");
    for (size_t i = 0; i < outposts.size(); ++i) {
      const content::Reader o(outposts[i], "outposts[" + std::to_string(i) + "]");
      l.outposts.emplace_back(Vec(o.At("position"), o.Path("position")),
                              o.Bool("purchased", false));
    }
  }
  if (root.Has("fence")) {
    const json& fence = root.RequiredList("fence");
    for (size_t k = 0; k < fence.size(); ++k)
      l.fence.push_back(Vec(fence[k], "fence[" + std::to_string(k) + "]"));
  }
  return l;
}

WorldPictureLayout PlainLayout() {
  WorldPictureLayout l;
  l.name = "Plain";
  l.tracks.emplace_back();
  l.fence = {{-2, -2.4f}, {2, 2.6f}};
  return l;
}

WorldPictureLayout ReadLayout(const std::string& path) {
  std::string problem;
  const std::optional<json> j = content::ReadJsonFile(path, problem);
  if (!j) {
    engine::Log::Error(problem + "; its world's picture shows a plain level");
    return PlainLayout();
  }
  // Two kinds of failure end here: FieldError from the content checks, and the JSON library's own
  // exceptions. Both are logged and fall through to the plain layout, so one bad file does not
  // stop the menu from being built.
  try {
    return Parse(*j);
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; its world's picture shows a plain level");
  } catch (const json::exception& e) {
    engine::Log::Error(path + ": " + e.what() + "; its world's picture shows a plain level");
  }
  return PlainLayout();
}

// Each world its own ground, so neighbouring pictures differ at a glance.
const Color kGround[] = {Color::FromBytes(124, 179, 66),  Color::FromBytes(104, 159, 56),
                         Color::FromBytes(176, 160, 120), Color::FromBytes(205, 133, 63),
                         Color::FromBytes(120, 144, 156), Color::FromBytes(126, 87, 194)};

Color Shade(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1};
}

}  // namespace

std::vector<WorldPictureLayout> LoadWorldPictureLayouts() {
  std::vector<WorldPictureLayout> out;
  // Each entry must push exactly one layout, even a broken one, because callers use the index as
  // the world number.
  for (const LevelListEntry& world : ReadLevelList().worlds) {
    if (!world.problem.empty()) {
      engine::Log::Error(world.problem + "; its world's picture shows a plain level");
      out.push_back(PlainLayout());
    } else {
      out.push_back(ReadLayout(world.path));
    }
  }
  return out;
}

std::shared_ptr<const engine::Sprite> DrawWorldPicture(const WorldPictureLayout& layout,
                                                       int worldIndex, float width, float height) {
  // Fractions of a pixel are dropped, and at least 8 pixels a side are kept so that a tiny or zero
  // size still gives an image.
  const int w = std::max(8, static_cast<int>(width * kPixelsPerCanvasUnit));
  const int h = std::max(8, static_cast<int>(height * kPixelsPerCanvasUnit));
  engine::Image image(w, h);
  // Colours repeat after the six in the table: world 7 gets the same ground as world 1. The abs
  // keeps a negative index from turning into a huge unsigned one.
  const Color ground = kGround[static_cast<size_t>(std::abs(worldIndex)) % std::size(kGround)];
  const Color frame = Color::FromBytes(38, 50, 56);
  const float border = 10;
  engine::Raster::FillRoundedRect(image, 0, 0, static_cast<float>(w), static_cast<float>(h), 28,
                                  frame, frame);
  engine::Raster::FillRoundedRect(image, border, border, w - 2 * border, h - 2 * border, 22,
                                  Shade(ground, 1.08f), Shade(ground, 0.86f));

  // The level's fence (or a default area) fills the picture, keeping its shape.
  Vector2 lo{-2, -2.5f}, hi{2, 2.7f};
  // Only the first two points count, and min and max let them be opposite corners in either order.
  // With fewer points the default area above stays.
  if (layout.fence.size() >= 2) {
    lo = {std::min(layout.fence[0].x, layout.fence[1].x),
          std::min(layout.fence[0].y, layout.fence[1].y)};
    hi = {std::max(layout.fence[0].x, layout.fence[1].x),
          std::max(layout.fence[0].y, layout.fence[1].y)};
  }
  const float margin = 0.35f;
  lo = lo - Vector2{margin, margin};
  hi = hi + Vector2{margin, margin};
  // The smaller of the two ratios makes the whole area fit without stretching. A 700 x 960 picture
  // of the default area, 4.7 x 5.9 with margins, gives min(680 / 4.7, 940 / 5.9), about 144.7
  // pixels per world unit.
  const float scale = std::min((w - 2 * border) / (hi.x - lo.x), (h - 2 * border) / (hi.y - lo.y));
  const Vector2 centre = (lo + hi) * 0.5f;
  // World (y up) to picture pixels (y down).
  auto px = [&](Vector2 p) {
    // The minus sign flips y. In that same example the centre is (0, 0.1), so the world's origin
    // lands at x 350 and y about 494.5, a little below the middle.
    return Vector2{w * 0.5f + (p.x - centre.x) * scale, h * 0.5f - (p.y - centre.y) * scale};
  };
  auto line = [&](Vector2 a, Vector2 b, float radius, Color c) {
    const Vector2 pa = px(a), pb = px(b);
    const float len = std::hypot(pb.x - pa.x, pb.y - pa.y);
    // A line is a row of discs at most about half a radius apart, close enough to look solid:
    // length 100 with radius 10 takes 20 steps. At least one step keeps the division below valid
    // when both ends coincide.
    const int steps = std::max(1, static_cast<int>(len / (radius * 0.5f)));
    for (int i = 0; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      engine::Raster::FillCircle(image, pa.x + (pb.x - pa.x) * k, pa.y + (pb.y - pa.y) * k, radius,
                                 c);
    }
  };

  if (layout.fence.size() >= 2) {
    // Takes the margin off again to get back to the fence itself. The top-left pixel corner comes
    // from the low x and the high y, because y is flipped.
    const Vector2 a = px({lo.x + margin, hi.y - margin}), b = px({hi.x - margin, lo.y + margin});
    engine::Raster::StrokeRoundedRect(image, a.x, a.y, b.x - a.x, b.y - a.y, 14, 7,
                                      Color::FromBytes(141, 110, 99));
  }
  const Color sand = Color::FromBytes(255, 236, 179);
  const Color rail = Color::FromBytes(121, 85, 72);
  // The track's half-width follows the scale but never drops below 5 pixels, so it stays visible
  // when a large level is shrunk.
  const float trackRadius = std::max(5.0f, 0.16f * scale);
  for (const auto& t : layout.tracks) {
    // Joints are drawn before their track, so the track's band covers the ends that touch it.
    for (const auto& [hubEnd, trackEnd] : t.joints)
      line(hubEnd, trackEnd, trackRadius * 0.6f, rail);
    // Without points the track is a rounded rectangle; three or more make a curve. One or two
    // points draw no band, only the joints.
    if (t.points.empty()) {
      const Vector2 a = px({t.offset.x - t.width / 2, t.offset.y + t.height / 2});
      // A corner cannot be rounder than half the shorter side: for a 2.4 x 3.2 track a radius of 2
      // is cut to 1.2.
      const float r = std::min(t.radius, std::min(t.width, t.height) / 2) * scale;
      const float thick = 2 * trackRadius;
      // The box and its corner radius both grow by trackRadius, so the corners keep the same
      // centres as the track line's. The sand stroke repeats this at 0.6 of the width and leaves a
      // rim of rail showing.
      engine::Raster::StrokeRoundedRect(image, a.x - trackRadius, a.y - trackRadius,
                                        t.width * scale + thick, t.height * scale + thick,
                                        r + trackRadius, thick, rail);
      engine::Raster::StrokeRoundedRect(
          image, a.x - trackRadius * 0.6f, a.y - trackRadius * 0.6f, t.width * scale + thick * 0.6f,
          t.height * scale + thick * 0.6f, r + trackRadius * 0.6f, thick * 0.6f, sand);
    } else if (t.points.size() >= 3) {
      std::vector<engine::Vector3> pts;
      for (Vector2 p : t.points) pts.emplace_back(p.x, p.y, 0);
      const engine::Spline spline = engine::MakeSmoothClosedSpline(pts);
      constexpr int kSamples = 160;
      std::vector<Vector2> curve;
      // Both 0 and 1 are sampled, giving 161 points and 160 segments, so the last segment runs to
      // the end of the closed curve.
      for (int i = 0; i <= kSamples; ++i) {
        const engine::Vector3 p = spline.EvaluatePosition(static_cast<float>(i) / kSamples);
        curve.emplace_back(p.x, p.y);
      }
      // The whole rail loop is finished before any sand is laid. In a single loop, each new
      // segment's rail discs would cover the end of the sand before it.
      for (size_t i = 1; i < curve.size(); ++i) line(curve[i - 1], curve[i], trackRadius, rail);
      for (size_t i = 1; i < curve.size(); ++i)
        line(curve[i - 1], curve[i], trackRadius * 0.6f, sand);
    }
  }
  const Vector2 hub = px(layout.hub);
  engine::Raster::FillCircle(image, hub.x, hub.y, 0.42f * scale, Color::FromBytes(69, 39, 160));
  engine::Raster::FillCircle(image, hub.x, hub.y, 0.3f * scale, Color::FromBytes(149, 117, 205));
  for (const auto& [at, bought] : layout.outposts) {
    const Vector2 p = px(at);
    engine::Raster::FillCircle(image, p.x, p.y, 0.2f * scale, Color::FromBytes(38, 50, 56, 200));
    engine::Raster::FillCircle(
        image, p.x, p.y, 0.15f * scale,
        bought ? Color::FromBytes(229, 57, 53) : Color::FromBytes(207, 216, 220));
  }

  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "world_picture_" + std::to_string(worldIndex);
  // The pixels are moved, not copied. px and line must not be used after this, since line draws
  // into the emptied image.
  sprite->image = std::make_shared<engine::Image>(std::move(image));
  sprite->pixelsPerUnit = kPixelsPerCanvasUnit;
  return sprite;
}
