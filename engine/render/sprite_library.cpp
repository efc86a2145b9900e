/*
 * Turns table entries, atlas folders and run-time pictures into shared sprites kept in one map by
 * name. Add bakes an entry through Bake, which picks the glyph or the shape path; LoadAtlasAsync
 * takes over sprites whose pixels may still be unread; AddPicture wraps a picture as given. In
 * these three cases a later sprite takes the name, while holders of the earlier one keep it
 * through their shared pointer. The glyph baker is shared by the whole process and asked at bake
 * time, so it has to be registered before the table is loaded.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/shape_raster.h"

namespace engine {
namespace {

// A function-local static is built on first use, so registration works whatever order the
// program's static objects are set up in. It sits outside the class instance because the static
// Bake has no library object to ask.
SpriteLibrary::GlyphBaker& CurrentGlyphBaker() {
  static SpriteLibrary::GlyphBaker baker;
  return baker;
}

// The one way a glyph sprite gets its picture.
Image BakeGlyph(const SpriteDef& def) {
  // The baker gets one pixel size, the shorter side: a 128 x 64 entry asks for 64. An empty result
  // falls through to the circle below.
  if (const auto& baker = CurrentGlyphBaker()) {
    Image drawn = baker(def.glyph, std::min(def.width, def.height));
    if (!drawn.empty()) {
      // A baker may return another size than the entry's; fitting keeps the picture at the width
      // and height that the table's border was checked against.
      if (drawn.width == def.width && drawn.height == def.height) return drawn;
      return Raster::FitInto(drawn, def.width, def.height);
    }
    Log::Warning("Sprite \"" + def.name + "\": the glyph could not be drawn; using a circle");
  }
  Image picture(def.width, def.height);
  // The factor 0.45 leaves a margin: a 64 x 64 entry gets a radius of 28.8 where half the side is
  // 32. The rim is 8% of the radius but at least 2 pixels, here about 2.3.
  const float r = std::min(def.width, def.height) * 0.45f;
  Raster::FillCircle(picture, def.width * 0.5f, def.height * 0.5f, r, def.placeholderColor);
  Raster::StrokeCircle(picture, def.width * 0.5f, def.height * 0.5f, r, std::max(2.0f, r * 0.08f),
                       Color(0, 0, 0, 0.35f));
  return picture;
}

Image BakeShape(const SpriteDef& def) {
  Image picture(def.width, def.height);
  const float w = static_cast<float>(def.width), h = static_cast<float>(def.height);
  const float cx = w * 0.5f, cy = h * 0.5f, r = std::min(w, h) * 0.5f;
  switch (def.shape) {
    // A square is the rounded rectangle with corner radius 0, so `radius` has no effect here while
    // the gradient to `fillBottom` still applies.
    case SpriteShape::Square:
      Raster::FillRoundedRect(picture, 0, 0, w, h, 0, def.fill, def.fillBottom);
      if (def.outlineWidth > 0)
        Raster::StrokeRoundedRect(picture, 0, 0, w, h, 0, def.outlineWidth, def.outline);
      break;
    case SpriteShape::RoundedRect:
      Raster::FillRoundedRect(picture, 0, 0, w, h, def.radius, def.fill, def.fillBottom);
      if (def.outlineWidth > 0) {
        Raster::StrokeRoundedRect(picture, 0, 0, w, h, def.radius, def.outlineWidth, def.outline);
      }
      break;
    case SpriteShape::Circle:
      Raster::FillCircle(picture, cx, cy, r, def.fill);
      if (def.outlineWidth > 0)
        Raster::StrokeCircle(picture, cx, cy, r, def.outlineWidth, def.outline);
      break;
    // A ring is a single stroke: `thickness` is its width and `fill` its colour, and the outline
    // fields are not read.
    case SpriteShape::Ring:
      Raster::StrokeCircle(picture, cx, cy, r, def.thickness, def.fill);
      break;
    case SpriteShape::Glow:
      Raster::FillGlow(picture, cx, cy, r, def.fill);
      break;
    case SpriteShape::Hole: {
      const Color32 c = Color32::From(def.fill);
      for (int y = 0; y < def.height; ++y) {
        for (int x = 0; x < def.width; ++x) {
          // Distances run from pixel centres, hence the + 0.5. With a radius of 10, a distance of
          // 9 gives alpha 0, 10 gives 0.5 and 11 gives 1.
          const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
          const float a = std::clamp((d - def.radius) / 2.0f + 0.5f, 0.0f, 1.0f);
          uint8_t* p = picture.pixel(x, y);
          // The colour is written even where alpha is 0, so only alpha varies across the fading
          // edge.
          p[0] = c.r, p[1] = c.g, p[2] = c.b;
          p[3] = static_cast<uint8_t>(std::lround(a * 255 * def.fill.a));
        }
      }
      break;
    }
  }
  return picture;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Shared() {
  static SpriteLibrary library;
  return library;
}

void SpriteLibrary::SetGlyphBaker(GlyphBaker baker) {
  CurrentGlyphBaker() = std::move(baker);
}

Image SpriteLibrary::Bake(const SpriteDef& def) {
  return def.isGlyph ? BakeGlyph(def) : BakeShape(def);
}

std::shared_ptr<const Sprite> SpriteLibrary::MissingSprite() {
  static const std::shared_ptr<const Sprite> missing = [] {
    // Magenta and black checks: impossible to mistake for real art.
    auto picture = std::make_shared<Image>(32, 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        uint8_t* p = picture->pixel(x, y);
        // Integer division makes checks of 8 pixels: (0, 0) sums to 0 and is magenta, (8, 0) to 1
        // and is black, (8, 8) to 2 and is magenta again.
        const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
        p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
      }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "missing";
    sprite->image = picture;
    sprite->pixelsPerUnit = 32;
    sprite->placeholder = true;
    return std::shared_ptr<const Sprite>(sprite);
  }();
  return missing;
}

int SpriteLibrary::LoadTable(const std::string& path) {
  const std::vector<SpriteDef> defs = LoadSpriteTable(path);
  for (const SpriteDef& def : defs) Add(def);
  return static_cast<int>(defs.size());
}

// The map shares the sprites with the loader. `pending_` holds just the latest loader, so a second
// atlas drops the first one's loader, whose sprites still read their pixels on demand.
bool SpriteLibrary::LoadAtlasAsync(const std::string& dir) {
  auto load = std::make_unique<SpriteAtlasLoad>();
  if (!load->Start(dir)) return false;
  for (const auto& [name, sprite] : load->sprites()) sprites_[name] = sprite;
  pending_ = std::move(load);
  return true;
}

void SpriteLibrary::FinishLoading() {
  if (pending_) pending_->Wait();
}

void SpriteLibrary::Add(const SpriteDef& def) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = def.name;
  sprite->image = std::make_shared<Image>(Bake(def));
  sprite->pixelsPerUnit = def.pixelsPerUnit;
  sprite->pivot = def.pivot;
  sprite->border = def.border;
  // Judged at the moment of baking: a baker registered later changes neither this picture nor the
  // flag until the entry is added again.
  sprite->placeholder = def.isGlyph && !CurrentGlyphBaker();
  sprites_[def.name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::AddPicture(const std::string& name, Image picture,
                                                        float pixelsPerUnit, Vector2 pivot,
                                                        SliceBorder border) {
  // Written as !(x > 0) so that NaN is refused along with zero and negative values. On refusal a
  // sprite already stored under the name stays in place.
  if (picture.empty() || !(pixelsPerUnit > 0)) {
    Log::Error("Sprite \"" + name + "\": an empty picture or a pixels-per-unit <= 0 was refused");
    return MissingSprite();
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->image = std::make_shared<Image>(std::move(picture));
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->pivot = pivot;
  sprite->border = border;
  sprites_[name] = sprite;
  return sprite;
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : it->second;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view name) {
  if (auto sprite = Find(name)) return sprite;
  // insert reports whether the name is new, which limits the log to one line per name. Clear
  // empties this set too, so a name can be reported again afterwards.
  if (reportedMissing_.insert(std::string(name)).second) {
    Log::Error("Sprite \"" + std::string(name) + "\" is not in the sprite table");
  }
  return MissingSprite();
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  // An unordered map has no dependable order; sorting makes the list depend on the names alone.
  std::sort(names.begin(), names.end());
  return names;
}

void SpriteLibrary::Clear() {
  sprites_.clear();
  reportedMissing_.clear();
}

}  // namespace engine
