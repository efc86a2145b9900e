#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/png_io.h"

namespace engine {
namespace {

using nlohmann::json;

// Small pages keep the rows walked to read one sprite few.
constexpr int kPageSide = 512;
constexpr int kPadding = 1;  // keeps neighbours apart for anyone sampling a page directly

// The sprite is borrowed from the list given to WriteSpriteAtlas; Pack fills in the page and the
// position on it.
struct Placement {
  const Sprite* sprite;
  int page = 0, x = 0, y = 0;
};

// The height grows as sprites are placed, so a page ends at its lowest sprite.
struct PageSize {
  int width = 0, height = 0;
};

// Shelf packing, tallest first: good enough for a few dozen sprites of similar sizes.
std::vector<PageSize> Pack(std::vector<Placement>& placements) {
  // Sorting pointers leaves `placements` itself in name order, which the index follows; the stable
  // sort also keeps that order among sprites of equal height.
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
      // With three 200 x 100 sprites, the first two go at x 0 and 201; the third would end at 602,
      // past 512, so it opens a shelf at y = 100 + 1 = 101.
      shelfY += shelfHeight + (shelfHeight ? kPadding : 0);
      shelfX = 0;
      shelfHeight = 0;
    }
    // Later sprites on a shelf are no taller than its first, so only the first can fail the height
    // test. Taking the larger of kPageSide and h lets a sprite 600 high sit at y 0 of its own
    // page; the shelf after it would start at 601, so that one moves to a new page.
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
  // A file that cannot be opened reads as empty text, which Start then rejects just like malformed
  // JSON.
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

// The region must lie inside the page, as the rows are copied unchecked; ReadPiece tests this
// before calling.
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
    // Null sprites and sprites without a picture are left out; they do not fail the write.
    if (s && s->image && !s->image->empty()) placements.push_back({s.get()});
  }
  // As long as names differ, the result does not depend on the order the sprites came in.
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
    // Start reads the rect, pivot and border arrays by position, so their order must change in
    // both places together.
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
    // The index comes last: a page that fails to save returns before the existing index is
    // touched, though earlier pages may already be replaced.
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

// Where an atlas sprite's pixels sit: they are read from its page when first needed.
struct Piece {
  // Weak, so the table does not keep pictures alive once their sprites are gone.
  std::weak_ptr<Image> picture;
  // One path string shared by the sprites of a page.
  std::shared_ptr<const std::string> page;
  int x = 0, y = 0;
};

// Every atlas picture not read yet or let go, by picture. Never destroyed: sprites held by
// statics may go while the program's statics are being torn down.
struct Pieces {
  // Guards both containers and stays locked while pages are read, so a second thread asking for a
  // picture waits for the first.
  std::mutex mutex;
  // An entry outlives the reading of its picture, so the place is still known after a release.
  std::unordered_map<const Image*, Piece> byPicture;
  std::set<std::string> brokenPages;  // said once each time a load starts them
};

Pieces& ThePieces() {
  static Pieces& pieces = *new Pieces;
  return pieces;
}

// Magenta and black checks where a page could not be read: impossible to mistake for art.
void StandIn(Image& image) {
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.pixel(x, y);
      // Checks are 8 pixels wide: (0, 0) gives 0 and is magenta, (8, 0) gives 1 and is black, (8,
      // 8) gives 2 and is magenta again.
      const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = magenta ? 255 : 0, p[2] = magenta ? 255 : 0, p[3] = 255;
    }
  }
}

// Fills `picture` from its place in the page. A page as the bake writes it gives up the
// picture's rows straight from the file; any other PNG is decoded whole first.
bool ReadPiece(Image& picture, const std::string& page, int x, int y) {
  auto fits = [&](int pageWidth, int pageHeight) {
    return x + picture.width <= pageWidth && y + picture.height <= pageHeight;
  };
  const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
  bool sized = false;
  const bool copied = ForEachStoredPngRow(
      page,
      [&](int w, int h) {
        // The pixels are allocated only once the page proves large enough; otherwise the row
        // callback ignores what it is given.
        sized = fits(w, h);
        if (sized) picture.rgba.resize(rowBytes * picture.height);
      },
      [&](int row, const uint8_t* rgba) {
        if (!sized || row < y || row >= y + picture.height) return;
        std::memcpy(picture.pixel(0, row - y), rgba + static_cast<size_t>(x) * 4, rowBytes);
      });
  // A page read this way but too small returns false here, since decoding it whole would not make
  // it larger.
  if (copied) return sized;
  const Image decoded = DecodePage(page);
  if (decoded.empty() || !fits(decoded.width, decoded.height)) return false;
  picture = Crop(decoded, x, y, picture.width, picture.height);
  return true;
}

// Reads the picture of `piece` if it has no pixels. Called with the lock held.
void Fill(Pieces& pieces, const Piece& piece) {
  // Holding a shared pointer keeps the picture alive during the read, even if its last sprite goes
  // meanwhile.
  const std::shared_ptr<Image> picture = piece.picture.lock();
  if (!picture || !picture->rgba.empty()) return;
  if (ReadPiece(*picture, *piece.page, piece.x, piece.y)) return;
  StandIn(*picture);
  if (pieces.brokenPages.insert(*piece.page).second) {
    Log::Error(*piece.page +
               ": cannot read this atlas page, or it is too small for its sprites; they are "
               "drawn as stand-ins");
  }
}

}  // namespace

void FillAtlasPicture(const Image& picture) {
  if (!picture.rgba.empty()) return;
  Pieces& pieces = ThePieces();
  std::lock_guard lock(pieces.mutex);
  // Pictures that did not come from an atlas are not in the table and stay as they are. The write
  // goes through the non-const pointer in the Piece, so the const argument needs no cast.
  auto it = pieces.byPicture.find(&picture);
  if (it != pieces.byPicture.end()) Fill(pieces, it->second);
}

void ReleaseAtlasPicture(const Image& picture) {
  Pieces& pieces = ThePieces();
  std::lock_guard lock(pieces.mutex);
  auto it = pieces.byPicture.find(&picture);
  if (it == pieces.byPicture.end()) return;
  if (const std::shared_ptr<Image> held = it->second.picture.lock()) {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Width and height stay, as ReadPiece needs them to fill the picture again.
    std::vector<uint8_t>().swap(held->rgba);
  }
}

void WaitForAtlasPictures() {
  Pieces& pieces = ThePieces();
  std::lock_guard lock(pieces.mutex);
  for (auto it = pieces.byPicture.begin(); it != pieces.byPicture.end();) {
    // Also sweeps out entries whose pictures are gone, such as those still held by someone when
    // their load was forgotten.
    if (it->second.picture.expired()) {
      it = pieces.byPicture.erase(it);
      continue;
    }
    Fill(pieces, it->second);
    ++it;
  }
}

bool SpriteAtlasLoad::Start(const std::string& dir) {
  Forget();
  const std::string indexPath = dir + "/" + kSpriteAtlasIndex;
  // With exceptions off, bad text yields a discarded value that is not an object, so the check
  // below covers it.
  const json index = json::parse(ReadText(indexPath), nullptr, /*allow_exceptions=*/false);
  if (!index.is_object() || !index.contains("pages") || !index["pages"].is_array() ||
      !index.contains("sprites") || !index["sprites"].is_array()) {
    Log::Error(indexPath + ": missing or not a sprite atlas index");
    return false;
  }
  std::vector<std::shared_ptr<const std::string>> pages;
  std::vector<std::pair<std::shared_ptr<Image>, Piece>> pieces;
  SpriteMap sprites;
  try {
    for (const json& name : index["pages"])
      pages.push_back(std::make_shared<const std::string>(dir + "/" + name.get<std::string>()));
    for (const json& e : index["sprites"]) {
      const size_t page = e.at("page").get<size_t>();
      const json& r = e.at("rect");
      const int x = r.at(0).get<int>(), y = r.at(1).get<int>();
      const int w = r.at(2).get<int>(), h = r.at(3).get<int>();
      // A negative page index turns into a huge size_t and is caught by the first test.
      if (page >= pages.size() || x < 0 || y < 0 || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        Log::Error(indexPath + ": sprite \"" + e.value("name", "") +
                   "\" has an impossible place; the atlas is not used");
        return false;
      }
      auto sprite = std::make_shared<Sprite>();
      sprite->name = e.at("name").get<std::string>();
      // Sized now, filled when first needed (FillAtlasPicture).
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
      // Collected locally and entered in the table only after the whole index has parsed, so a bad
      // entry leaves nothing half registered.
      pieces.push_back({picture, Piece{picture, pages[page], x, y}});
      sprites[sprite->name] = std::move(sprite);
    }
  } catch (const json::exception& ex) {
    Log::Error(indexPath + ": " + ex.what() + "; the atlas is not used");
    return false;
  }
  sprites_ = std::move(sprites);
  Pieces& all = ThePieces();
  std::lock_guard lock(all.mutex);
  for (const auto& page : pages) all.brokenPages.erase(*page);  // a new read, a new report
  for (auto& [picture, piece] : pieces) {
    all.byPicture[picture.get()] = std::move(piece);
    pictures_.push_back(picture.get());
  }
  return true;
}

void SpriteAtlasLoad::Wait() {
  Pieces& pieces = ThePieces();
  std::lock_guard lock(pieces.mutex);
  // Reads on the calling thread, and only this load's pictures; those already filled are passed
  // over.
  for (const Image* picture : pictures_) {
    auto it = pieces.byPicture.find(picture);
    if (it != pieces.byPicture.end()) Fill(pieces, it->second);
  }
}

void SpriteAtlasLoad::Forget() {
  // Must come before the sweep: dropping the sprites is what lets their pictures expire. A picture
  // still held elsewhere keeps its entry and can be filled later.
  sprites_.clear();
  Pieces& pieces = ThePieces();
  std::lock_guard lock(pieces.mutex);
  for (const Image* picture : pictures_) {
    auto it = pieces.byPicture.find(picture);
    if (it != pieces.byPicture.end() && it->second.picture.expired()) pieces.byPicture.erase(it);
  }
  pictures_.clear();
}

SpriteAtlasLoad::~SpriteAtlasLoad() {
  Forget();
}

}  // namespace engine
