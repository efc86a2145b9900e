/*
 * Measures and draws glyphs with SDL_ttf and caches the results. The constructor opens the font
 * files; faces may share a FontFile, and a Face opens a TTF_Font for each size on demand.
 * Advance() and Metrics() measure, Bitmap() adds a coverage mask to the entry that Advance() made,
 * and RenderEmojiNative() draws uncached from its own fixed-size font. Open fonts read from the
 * mapped file, so they must be closed before it is released.
 */
#include "engine/text/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define HUBLINE_MAP_FONTS 1
#endif

#include "engine/base/log.h"

namespace engine {
namespace {

// The emoji font only has bitmaps drawn at this size; other sizes fail to open.
constexpr int kEmojiNativeSize = 109;

// A font file mapped read-only: the font engine reads only the tables and glyphs it needs, and
// the pages stay shared with every other program using the same file. Where mapping is not
// available each size is opened from the file by path instead.
class FontFile {
 public:
  static std::shared_ptr<FontFile> Open(const std::string& path) {
    auto file = std::shared_ptr<FontFile>(new FontFile(path));
#if HUBLINE_MAP_FONTS
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // A zero length cannot be mapped, and Stream() passes the size as an int, hence the 2 GiB
    // bound.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size < (int64_t{1} << 31)) {
      void* mapped =
          ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapped != MAP_FAILED) {
        file->data_ = mapped;
        file->size_ = static_cast<size_t>(info.st_size);
      }
    }
    ::close(fd);
    // Closing the descriptor leaves the mapping in place; it lasts until munmap in the destructor.
    if (!file->data_) return nullptr;
#else
    // Checks just that the file opens; Stream() opens it again for each size.
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
    if (!probe) return nullptr;
    SDL_RWclose(probe);
#endif
    return file;
  }
  ~FontFile() {
#if HUBLINE_MAP_FONTS
    if (data_) ::munmap(data_, size_);
#endif
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // A stream over the file for TTF_OpenFontRW (which closes it).
  SDL_RWops* Stream() const {
    if (data_) return SDL_RWFromConstMem(data_, static_cast<int>(size_));
    return SDL_RWFromFile(path_.c_str(), "rb");
  }

 private:
  explicit FontFile(std::string path) : path_(std::move(path)) {}
  std::string path_;
  void* data_ = nullptr;
  size_t size_ = 0;
};

// Applied before cache keys are built, so out-of-range sizes share the entry of the nearest limit.
int ClampSize(int pixelSize) {
  return std::clamp(pixelSize, FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize);
}

// Copies a rendered surface into straight-alpha RGBA bytes.
Image SurfaceToImage(SDL_Surface* surface) {
  Image image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image = Image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<size_t>(rgba->w) * 4, image.pixel(0, y));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

// One typeface, opened at each size it is asked for. The file outlives every size opened from it.
struct Face {
  std::shared_ptr<FontFile> file;
  bool thicken = false;  // a regular face standing in for bold
  // A null marks a size that failed to open.
  std::unordered_map<int, TTF_Font*> bySize;

  bool loaded() const { return file != nullptr; }

  TTF_Font* AtSize(int pixelSize) {
    auto it = bySize.find(pixelSize);
    if (it != bySize.end()) return it->second;
    SDL_RWops* rw = file->Stream();
    // The 1 hands rw to SDL_ttf, which closes it even when opening the font fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
      Log::Error(std::string("Fonts: cannot open a face at size ") + std::to_string(pixelSize) +
                 ": " + TTF_GetError());
    } else if (thicken) {
      TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    bySize.emplace(pixelSize, font);  // a failure is remembered so it is logged once
    return font;
  }

  void Close() {
    for (auto& [size, font] : bySize) {
      if (font) TTF_CloseFont(font);
    }
    bySize.clear();
  }
};

}  // namespace

FontPaths FontPaths::SystemDefaults() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
}

struct FontLibrary::Impl {
  Face regular;
  Face bold;
  Face emoji;
  // Closed directly by ~Impl(), as its entry is removed from emoji.bySize.
  TTF_Font* emojiFont = nullptr;
  bool emojiTried = false;
  std::unordered_map<uint64_t, GlyphInfo> glyphs;
  std::unordered_map<int, FontMetrics> metrics;

  // A wanted style that is not loaded falls back to the other one; null when neither is.
  Face* FaceFor(bool wantBold) {
    if (wantBold && bold.loaded()) return &bold;
    if (regular.loaded()) return &regular;
    return bold.loaded() ? &bold : nullptr;
  }
  TTF_Font* FontFor(bool wantBold, int pixelSize) {
    Face* face = FaceFor(wantBold);
    return face ? face->AtSize(pixelSize) : nullptr;
  }
  // Bold sits in bit 63, the size starts at bit 32 and the code point fills the low 32 bits:
  // regular 'A' at size 16 is 0x1000000041, and bold adds 0x8000000000000000.
  static uint64_t GlyphKey(bool wantBold, int pixelSize, char32_t cp) {
    return (uint64_t{wantBold} << 63) | (uint64_t(pixelSize) << 32) | cp;
  }

  // This body runs before the Face members release their files, so the mapped bytes outlast the
  // fonts that read them.
  ~Impl() {
    regular.Close();
    bold.Close();
    if (emojiFont) TTF_CloseFont(emojiFont);
  }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}

FontLibrary::FontLibrary(const FontPaths& paths) : impl_(std::make_unique<Impl>()) {
  auto load = [](Face& face, const std::string& path, const char* role) {
    if (path.empty()) return;
    face.file = FontFile::Open(path);
    if (!face.loaded()) Log::Warning(std::string("Fonts: no ") + role + " font at " + path);
  };
  load(impl_->regular, paths.regular, "regular");
  load(impl_->bold, paths.bold, "bold");
  load(impl_->emoji, paths.emoji, "emoji");
  // The bold face shares the regular file but keeps its own sizes, because the bold style is set
  // on the TTF_Font itself and would otherwise change regular text as well.
  if (!impl_->bold.loaded() && impl_->regular.loaded()) {
    impl_->bold.file = impl_->regular.file;
    impl_->bold.thicken = true;
  }
  if (!hasTextFont()) Log::Error("Fonts: no text font found; text is measured with fixed widths");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

bool FontLibrary::hasTextFont() const {
  return impl_->regular.loaded() || impl_->bold.loaded();
}
bool FontLibrary::hasEmojiFont() const {
  return impl_->emoji.loaded();
}

FontMetrics FontLibrary::Metrics(bool bold, int pixelSize) {
  pixelSize = ClampSize(pixelSize);
  // Doubling leaves the low bit for bold: size 16 gives 32, or 33 in bold.
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = impl_->metrics.find(key);
  if (it != impl_->metrics.end()) return it->second;
  FontMetrics m;
  if (TTF_Font* font = impl_->FontFor(bold, pixelSize)) {
    m.ascent = TTF_FontAscent(font);
    // SDL_ttf reports the descent as a negative offset from the baseline; it is stored positive,
    // so ascent + descent is a height.
    m.descent = -TTF_FontDescent(font);
    m.lineHeight = std::max(TTF_FontLineSkip(font), m.ascent + m.descent);
  } else {
    // Without a font, size 20 gives ascent 16, descent 4 and line height 20.
    m.ascent = static_cast<int>(std::lround(pixelSize * 0.8f));
    m.descent = pixelSize - m.ascent;
    m.lineHeight = pixelSize;
  }
  impl_->metrics.emplace(key, m);
  return m;
}

int FontLibrary::Advance(bool bold, int pixelSize, char32_t codepoint) {
  pixelSize = ClampSize(pixelSize);
  const uint64_t key = Impl::GlyphKey(bold, pixelSize, codepoint);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second.advance;
  GlyphInfo info;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_Font* font = impl_->FontFor(bold, pixelSize);
  if (font && TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
    info.advance = advance;
  } else {
    // Also used when the font cannot measure the code point: 12 at size 20. The estimate is cached
    // like a real advance.
    info.advance = std::max(1, static_cast<int>(std::lround(pixelSize * 0.6f)));
  }
  return impl_->glyphs.emplace(key, std::move(info)).first->second.advance;
}

// Draws a glyph on first request and returns its mask, or null when there is nothing to see, as
// for a space. The pointer leads into glyphs; unordered_map keeps elements in place as it grows
// and no entry is erased, so it holds as long as the library object.
const GlyphBitmap* FontLibrary::Bitmap(bool bold, int pixelSize, char32_t codepoint) {
  pixelSize = ClampSize(pixelSize);
  Advance(bold, pixelSize, codepoint);  // makes sure the entry exists
  GlyphInfo& info = impl_->glyphs[Impl::GlyphKey(bold, pixelSize, codepoint)];
  if (!info.rasterised) {
    // Set before drawing, so a glyph that fails is not tried again.
    info.rasterised = true;
    TTF_Font* font = impl_->FontFor(bold, pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    SDL_Surface* surface =
        font ? TTF_RenderGlyph32_Blended(font, codepoint, {255, 255, 255, 255}) : nullptr;
    if (surface) {
      Image image = SurfaceToImage(surface);
      SDL_FreeSurface(surface);
      GlyphBitmap& bm = info.bitmap;
      bm.width = image.width;
      bm.height = image.height;
      // The surface starts left of the pen when the glyph reaches back past it.
      TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance);
      bm.offsetX = std::min(0, minx);
      bm.coverage.resize(static_cast<size_t>(bm.width) * bm.height);
      bool any = false;
      for (size_t i = 0; i < bm.coverage.size(); ++i) {
        // The glyph is drawn in white, so its shape is in the alpha byte, the fourth of each
        // pixel.
        bm.coverage[i] = image.rgba[i * 4 + 3];
        any = any || bm.coverage[i] != 0;
      }
      if (!any) bm = GlyphBitmap{};
    }
  }
  return info.bitmap.coverage.empty() ? nullptr : &info.bitmap;
}

Image FontLibrary::RenderEmojiNative(const std::string& utf8) {
  if (!impl_->emoji.loaded() || utf8.empty()) return {};
  // The font is opened once: after a failure emojiFont stays null and later calls return an empty
  // image.
  if (!impl_->emojiTried) {
    impl_->emojiTried = true;
    impl_->emojiFont = impl_->emoji.AtSize(kEmojiNativeSize);
    impl_->emoji.bySize.clear();  // owned through emojiFont from here on
  }
  if (!impl_->emojiFont) return {};
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(impl_->emojiFont, utf8.c_str(), {255, 255, 255, 255});
  if (!surface) return {};
  Image image = SurfaceToImage(surface);
  SDL_FreeSurface(surface);
  return image;
}

size_t FontLibrary::cachedGlyphCount() const {
  return impl_->glyphs.size();
}

}  // namespace engine
