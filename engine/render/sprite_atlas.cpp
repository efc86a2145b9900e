#include "engine/render/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/log.h"
#include "engine/render/png_io.h"

namespace engine {
namespace {

using nlohmann::json;

// Small pages decode in parallel and keep each decode's working memory small.
constexpr int kPageSide = 512;
constexpr int kPadding = 1;  // keeps neighbours apart for anyone sampling a page directly

struct Placement {
  const Sprite* sprite;
  int page = 0, x = 0, y = 0;
};

struct PageSize {
  int width = 0, height = 0;
};

// Shelf packing, tallest first: good enough for a few dozen sprites of similar sizes.
std::vector<PageSize> Pack(std::vector<Placement>& placements) {
  std::vector<Placement*> order;
  for (Placement& p : placements) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](const Placement* a, const Placement* b) {
    return a->sprite->height() > b->sprite->height();
  });
  std::vector<PageSize> pages;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  for (Placement* p : order) {
    const int w = p->sprite->width(), h = p->sprite->height();
    if (pages.empty() || shelfX + w > pages.back().width) {  // the next shelf
      shelfY += shelfHeight + (shelfHeight ? kPadding : 0);
      shelfX = 0;
      shelfHeight = 0;
    }
    if (pages.empty() || w > pages.back().width || shelfY + h > std::max(kPageSide, h)) {
      pages.push_back({std::max(kPageSide, w), 0});
      shelfX = shelfY = shelfHeight = 0;
    }
    p->page = static_cast<int>(pages.size()) - 1;
    p->x = shelfX;
    p->y = shelfY;
    shelfX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h);
    pages.back().height = std::max(pages.back().height, shelfY + h);
  }
  return pages;
}

std::string PageFile(int page) {
  return "sprites-" + std::to_string(page) + ".png";
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A page as straight-alpha RGBA; empty on failure. Safe on any thread once the PNG reader is
// started.
Image DecodePage(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) return {};
  SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? loaded
                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  Image image;
  if (rgba) {
    image = Image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(image.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
    }
    if (rgba != loaded) SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(loaded);
  return image;
}

Image Crop(const Image& page, int x, int y, int w, int h) {
  Image out(w, h);
  for (int row = 0; row < h; ++row) {
    std::memcpy(out.pixel(0, row), page.pixel(x, y + row), static_cast<size_t>(w) * 4);
  }
  return out;
}

}  // namespace

bool WriteSpriteAtlas(const std::vector<std::shared_ptr<const Sprite>>& sprites,
                      const std::string& dir) {
  std::vector<Placement> placements;
  for (const auto& s : sprites) {
    if (s && s->image && !s->image->empty()) placements.push_back({s.get()});
  }
  std::sort(placements.begin(), placements.end(),
            [](const Placement& a, const Placement& b) { return a.sprite->name < b.sprite->name; });
  const std::vector<PageSize> sizes = Pack(placements);
  std::vector<Image> pages;
  for (const PageSize& size : sizes) pages.emplace_back(size.width, size.height);
  json list = json::array();
  for (const Placement& p : placements) {
    const Sprite& s = *p.sprite;
    Image& page = pages[static_cast<size_t>(p.page)];
    for (int row = 0; row < s.height(); ++row) {
      std::memcpy(page.pixel(p.x, p.y + row), s.image->pixel(0, row),
                  static_cast<size_t>(s.width()) * 4);
    }
    list.push_back({{"name", s.name},
                    {"page", p.page},
                    {"rect", {p.x, p.y, s.width(), s.height()}},
                    {"pixelsPerUnit", s.pixelsPerUnit},
                    {"pivot", {s.pivot.x, s.pivot.y}},
                    {"border", {s.border.left, s.border.bottom, s.border.right, s.border.top}},
                    {"placeholder", s.placeholder}});
  }
  json pageList = json::array();
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!SavePng(pages[i], dir + "/" + PageFile(static_cast<int>(i)))) return false;
    pageList.push_back(PageFile(static_cast<int>(i)));
  }
  const std::string indexPath = dir + "/" + kSpriteAtlasIndex;
  std::ofstream out(indexPath, std::ios::binary | std::ios::trunc);
  out << json{{"pages", pageList}, {"sprites", list}}.dump(1) << "\n";
  if (!out.good()) {
    Log::Error(indexPath + ": cannot write the sprite atlas index");
    return false;
  }
  return true;
}

SpriteAtlasLoad SpriteAtlasLoad::Start(const std::string& dir) {
  // The PNG reader starts once, here, before any worker uses it.
  IMG_Init(IMG_INIT_PNG);
  SpriteAtlasLoad load;
  load.result_ = std::async(std::launch::async, [dir]() {
    Result result;
    const std::string indexPath = dir + "/" + kSpriteAtlasIndex;
    const json index = json::parse(ReadText(indexPath), nullptr, /*allow_exceptions=*/false);
    if (!index.is_object() || !index.contains("pages") || !index["pages"].is_array() ||
        !index.contains("sprites") || !index["sprites"].is_array()) {
      result.error = indexPath + ": missing or not a sprite atlas index";
      return result;
    }
    // Every page but the first on a helper of its own; the first on this one.
    const json& pageNames = index["pages"];
    std::vector<std::future<Image>> decodes;
    for (size_t i = 1; i < pageNames.size(); ++i) {
      const std::string path = dir + "/" + pageNames[i].get<std::string>();
      decodes.push_back(std::async(std::launch::async, [path] { return DecodePage(path); }));
    }
    std::vector<Image> pages;
    if (!pageNames.empty())
      pages.push_back(DecodePage(dir + "/" + pageNames[0].get<std::string>()));
    for (auto& d : decodes) pages.push_back(d.get());
    try {
      for (const json& e : index["sprites"]) {
        const size_t page = e.at("page").get<size_t>();
        const json& r = e.at("rect");
        const int x = r.at(0).get<int>(), y = r.at(1).get<int>();
        const int w = r.at(2).get<int>(), h = r.at(3).get<int>();
        if (page >= pages.size() || pages[page].empty() || x < 0 || y < 0 || w <= 0 || h <= 0 ||
            x + w > pages[page].width || y + h > pages[page].height) {
          result.error = indexPath + ": sprite \"" + e.value("name", "") +
                         "\" lies outside its page, or the page cannot be read";
          result.sprites.clear();
          return result;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = e.at("name").get<std::string>();
        sprite->image = std::make_shared<Image>(Crop(pages[page], x, y, w, h));
        sprite->pixelsPerUnit = e.at("pixelsPerUnit").get<float>();
        sprite->pivot = {e.at("pivot").at(0).get<float>(), e.at("pivot").at(1).get<float>()};
        const json& b = e.at("border");
        sprite->border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                          b.at(3).get<float>()};
        sprite->placeholder = e.at("placeholder").get<bool>();
        result.sprites[sprite->name] = std::move(sprite);
      }
    } catch (const json::exception& ex) {
      result.error = indexPath + ": " + ex.what();
      result.sprites.clear();
    }
    return result;
  });
  return load;
}

SpriteMap SpriteAtlasLoad::Get() {
  if (!result_.valid()) return {};
  Result result = result_.get();
  if (!result.error.empty()) Log::Error(result.error);
  return std::move(result.sprites);
}

}  // namespace engine
