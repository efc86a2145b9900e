#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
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

// A page as straight-alpha RGBA; empty on failure (the caller logs it).
Image DecodePage(const std::string& path) {
  std::string why;
  std::optional<Image> page = DecodePng(path, why);
  return page ? std::move(*page) : Image();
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
    if (!SaveStoredPng(pages[i], dir + "/" + PageFile(static_cast<int>(i)))) return false;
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

namespace {

// Every atlas being read, so the one who needs pixels can wait for all of them.
struct Pending {
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<int> pages{0};  // pages not finished yet, of every load
  std::vector<std::string> errors;
};

// Never destroyed: workers of the shared library may still finish a page while the program's
// statics are being torn down.
Pending& ThePending() {
  static Pending& pending = *new Pending;
  return pending;
}

// Magenta and black checks where a page could not be read: impossible to mistake for art.
void StandIn(Image& image) {
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.pixel(x, y);
      const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = magenta ? 255 : 0, p[2] = magenta ? 255 : 0, p[3] = 255;
    }
  }
}

void FlushErrors() {
  Pending& pending = ThePending();
  std::vector<std::string> errors;
  {
    std::lock_guard lock(pending.mutex);
    errors.swap(pending.errors);
  }
  for (const std::string& e : errors) Log::Error(e);
}

}  // namespace

struct SpriteAtlasLoad::Work {
  struct Piece {
    std::shared_ptr<Image> image;
    int x, y;
  };
  struct Page {
    std::string path;
    std::vector<Piece> pieces;
  };
  std::vector<Page> pages;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::atomic<int> unfinished{0};

  void Finish(size_t count) {
    Pending& pending = ThePending();
    unfinished -= static_cast<int>(count);
    if (pending.pages.fetch_sub(static_cast<int>(count)) == static_cast<int>(count)) {
      std::lock_guard lock(pending.mutex);
      pending.done.notify_all();
    }
  }

  // Fills the page's pictures. A page as the bake writes it is copied row by row straight into
  // them; any other PNG is decoded whole first.
  static bool ReadPage(Page& page) {
    int pageWidth = 0, pageHeight = 0;
    auto fits = [&] {
      for (const Piece& piece : page.pieces) {
        if (piece.x + piece.image->width > pageWidth || piece.y + piece.image->height > pageHeight)
          return false;
      }
      return true;
    };
    bool sized = false;
    const bool copied = ForEachStoredPngRow(
        page.path,
        [&](int w, int h) {
          pageWidth = w, pageHeight = h;
          sized = fits();
          if (!sized) return;
          for (const Piece& piece : page.pieces) {
            piece.image->rgba.resize(static_cast<size_t>(piece.image->width) * piece.image->height *
                                     4);
          }
        },
        [&](int y, const uint8_t* row) {
          if (!sized) return;
          for (const Piece& piece : page.pieces) {
            if (y < piece.y || y >= piece.y + piece.image->height) continue;
            std::memcpy(piece.image->pixel(0, y - piece.y), row + static_cast<size_t>(piece.x) * 4,
                        static_cast<size_t>(piece.image->width) * 4);
          }
        });
    if (copied) return sized;
    const Image decoded = DecodePage(page.path);
    pageWidth = decoded.width, pageHeight = decoded.height;
    if (decoded.empty() || !fits()) return false;
    for (const Piece& piece : page.pieces) {
      *piece.image = Crop(decoded, piece.x, piece.y, piece.image->width, piece.image->height);
    }
    return true;
  }

  void Run() {
    for (size_t i; (i = next.fetch_add(1)) < pages.size();) {
      Page& page = pages[i];
      // Once stopped (the library is going, with the game) the rest is left unread.
      if (!stop && !ReadPage(page)) {
        for (const Piece& piece : page.pieces) StandIn(*piece.image);
        std::lock_guard lock(ThePending().mutex);
        ThePending().errors.push_back(page.path +
                                      ": cannot read this atlas page, or it is too small for "
                                      "its sprites; they are drawn as stand-ins");
      }
      Finish(1);
    }
  }
};

bool SpriteAtlasLoad::Start(const std::string& dir) {
  Wait();
  sprites_.clear();
  const std::string indexPath = dir + "/" + kSpriteAtlasIndex;
  const json index = json::parse(ReadText(indexPath), nullptr, /*allow_exceptions=*/false);
  if (!index.is_object() || !index.contains("pages") || !index["pages"].is_array() ||
      !index.contains("sprites") || !index["sprites"].is_array()) {
    Log::Error(indexPath + ": missing or not a sprite atlas index");
    return false;
  }
  auto work = std::make_shared<Work>();
  SpriteMap sprites;
  try {
    for (const json& name : index["pages"])
      work->pages.push_back({dir + "/" + name.get<std::string>(), {}});
    for (const json& e : index["sprites"]) {
      const size_t page = e.at("page").get<size_t>();
      const json& r = e.at("rect");
      const int x = r.at(0).get<int>(), y = r.at(1).get<int>();
      const int w = r.at(2).get<int>(), h = r.at(3).get<int>();
      if (page >= work->pages.size() || x < 0 || y < 0 || w <= 0 || h <= 0 || w > 8192 ||
          h > 8192) {
        Log::Error(indexPath + ": sprite \"" + e.value("name", "") +
                   "\" has an impossible place; the atlas is not used");
        return false;
      }
      auto sprite = std::make_shared<Sprite>();
      sprite->name = e.at("name").get<std::string>();
      // Sized now, filled by a worker: only the size is read before the pictures are waited for.
      auto picture = std::make_shared<Image>();
      picture->width = w;
      picture->height = h;
      sprite->image = picture;
      sprite->pixelsPerUnit = e.at("pixelsPerUnit").get<float>();
      sprite->pivot = {e.at("pivot").at(0).get<float>(), e.at("pivot").at(1).get<float>()};
      const json& b = e.at("border");
      sprite->border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                        b.at(3).get<float>()};
      sprite->placeholder = e.at("placeholder").get<bool>();
      work->pages[page].pieces.push_back({picture, x, y});
      sprites[sprite->name] = std::move(sprite);
    }
  } catch (const json::exception& ex) {
    Log::Error(indexPath + ": " + ex.what() + "; the atlas is not used");
    return false;
  }
  sprites_ = std::move(sprites);
  if (work->pages.empty()) return true;
  const auto count = static_cast<int>(work->pages.size());
  work->unfinished = count;
  ThePending().pages += count;
  work_ = work;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u,
                                      std::min(4u, static_cast<unsigned>(count)));
  for (unsigned i = 0; i < threads; ++i) {
    workers_.emplace_back([work] { work->Run(); });
  }
  return true;
}

void SpriteAtlasLoad::Wait() {
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  work_.reset();
  FlushErrors();
}

SpriteAtlasLoad::~SpriteAtlasLoad() {
  if (work_) work_->stop = true;
  Wait();
}

void WaitForAtlasPictures() {
  Pending& pending = ThePending();
  if (pending.pages.load() == 0) return;
  {
    std::unique_lock lock(pending.mutex);
    pending.done.wait(lock, [&] { return pending.pages.load() == 0; });
  }
  FlushErrors();
}

}  // namespace engine
