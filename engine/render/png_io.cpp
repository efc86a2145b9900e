/*
 * Saves and loads PNG pictures by two routes: libpng for general files, and a hand-built layout of
 * uncompressed blocks that is read back by copying. Both writers refuse an image whose byte count
 * does not match its size. The stored reader gets the whole file as one span of bytes, finds the
 * picture data among the chunks and hands rows to callbacks; ReadStoredPng is that walk with
 * callbacks that fill an Image. LoadPng is DecodePng plus a log line. Time spent in SavePng adds
 * up in one atomic counter.
 */
#include "engine/render/png_io.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
// Selects the mmap branches of FileBytes; where it is left undefined, #if reads it as 0 and the
// stream branch is built.
#define HUBLINE_MAP_FILES 1
#else
#include <iterator>
#endif

namespace engine {
namespace {
// Atomic, so saves on different threads can add their times without losing any; overlapping saves
// each count in full.
std::atomic<int64_t> writeNanoseconds{0};

// Adds its own lifetime to the counter on destruction, so every return path of SavePng is
// measured, failures included.
struct WriteTimer {
  std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
  ~WriteTimer() {
    writeNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - begin)
                            .count();
  }
};

// libpng reports a failure by jumping back to the setjmp of the call under way; these two
// functions hold nothing that needs a destructor across that jump.
struct PngFailure {
  // Empty until an error is recorded, which is how the callers choose between this text and a
  // fallback. Longer messages are cut to 159 characters.
  char text[160] = {};
};

// libpng requires that an error handler never returns, so the message is copied out before the
// jump.
void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->text, sizeof failure->text, "%s", message);
  png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Screenshots are written often and read rarely: the fastest compression and no row filter
// (the adaptive choice costs more than it saves on the game's flat colours).
bool WritePngRows(std::FILE* file, int width, int height, png_const_bytep* rows,
                  PngFailure& failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Accepts a null struct, so this one call covers a failure of either creation.
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(failure.text, sizeof failure.text, "out of memory");
    return false;
  }
  // Returns 0 at first; a later png_longjmp lands here with 1 and runs the cleanup. Both pointers
  // are set before this point and left alone until the final destroy, so they still hold their
  // values after a jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // With this format libpng reads width * 4 bytes through each row pointer, so the rows must be
  // that long.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rows[y]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Any PNG (palette, grey, 16-bit, interlaced) as 8-bit RGBA.
bool ReadPngRgba(std::FILE* file, Image& image, PngFailure& failure) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(failure.text, sizeof failure.text, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  // A larger header fails in png_read_info, before the picture is allocated. At the limit an RGBA
  // picture takes 16384 * 16384 * 4 bytes, or 1 GiB.
  png_set_user_limits(png, 16384, 16384);
  png_read_info(png, info);
  png_set_expand(png);  // palette and low-bit grey to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Adds opaque alpha where the file has none; alpha from the file or from tRNS is kept.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // 1 for a plain file, 7 for an interlaced one. It has to be requested before
  // png_read_update_info.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const auto width = static_cast<int>(png_get_image_width(png, info));
  const auto height = static_cast<int>(png_get_image_height(png, info));
  // Rows are decoded straight into the image, so a longer row would write past its end.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::snprintf(failure.text, sizeof failure.text, "unexpected pixel layout");
    return false;
  }
  // The image belongs to the caller, so a jump out of a row read skips no destructor. On false it
  // may be partly filled, and DecodePng drops it.
  image = Image(width, height);
  // Each interlace pass fills in more pixels of the same rows, so their contents must survive from
  // pass to pass.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) png_read_row(png, image.pixel(0, y), nullptr);
  }
  // Reads on to the end chunk, so a file cut off after its last row still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

double PngWriteSeconds() {
  return static_cast<double>(writeNanoseconds.load()) * 1e-9;
}

bool SavePng(const Image& image, const std::string& path) {
  const WriteTimer timer;
  // The rows go to libpng as bare pointers, so the size is checked here: a 2 by 3 picture must
  // hold 24 bytes.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("PNG: nothing to write to " + path);
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Error("PNG: cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  std::vector<png_const_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) rows[static_cast<size_t>(y)] = image.pixel(0, y);
  struct stat info {};
  // Only a regular file may be removed after a failure; a device or pipe opened by path must stay.
  // This is asked while the handle is still open.
  const bool regular = ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  PngFailure failure;
  bool ok = WritePngRows(file, image.width, image.height, rows.data(), failure);
  // A full disk may only show when the buffered bytes go out.
  if (std::fflush(file) != 0 || std::ferror(file)) ok = false;
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    // Flush and close failures leave the libpng text empty, so errno supplies the reason.
    Log::Error("PNG: cannot write " + path + ": " +
               (failure.text[0] ? failure.text : std::strerror(errno)));
    if (regular) std::remove(path.c_str());  // no half-written picture left behind
  }
  return ok;
}

namespace {

// The value is inverted on entry and exit, so 0 starts a new sum and an earlier result can be
// carried on. The ASCII digits 123456789 give 0xCBF43926.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // One step per bit of the byte. Entry 128 shifts down to 1 in seven steps and becomes
      // 0xEDB88320 in the eighth.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Most significant byte first, as PNG stores its integers: 258 goes out as 0, 0, 1, 2.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the checksum also covers the four type bytes, hence the +
// 4. `type` must have at least four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(0, out.data() + typeAt, data.size() + 4));
}

}  // namespace

bool SaveStoredPng(const Image& image, const std::string& path) {
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("PNG: nothing to write to " + path);
    return false;
  }
  // Rows with filter byte 0, in a zlib stream of stored blocks.
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), image.pixel(0, y), image.pixel(0, y) + rowBytes);
  }
  // The two bytes read as one big-endian number must divide by 31: 0x7801 is 30721, or 31 * 991.
  std::vector<uint8_t> z = {0x78, 0x01};
  // Five bytes of head per full block; the 16 covers the zlib header, the head of a last partial
  // block and the checksum, 11 in all.
  z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
  size_t at = 0;
  do {
    // A stored block has a 16-bit length, so 65535 is its limit. Blocks are cut without regard to
    // rows: 70000 bytes become 65535 and 4465.
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);  // the last block says so
    // The length, low byte first, then its complement: 4465 is 0x1171 and goes out as 71 11 8E EE.
    z.push_back(static_cast<uint8_t>(n)), z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n)), z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;  // Adler-32 of the raw rows
  for (uint8_t byte : raw) {
    // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
    // checksum.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(z, (b << 16) | a);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(image.width));
  PutBig32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // The bytes reach the file only when the buffer is flushed: a full disk shows at the close.
  file.close();
  // A failed open sets the same state, so this one test covers opening, writing and closing.
  if (!file) {
    Log::Error("PNG: cannot write " + path);
    return false;
  }
  return true;
}

namespace {

// A whole file, mapped where the system can (no copy), read into memory elsewhere.
class FileBytes {
 public:
  explicit FileBytes(const std::string& path) {
#if HUBLINE_MAP_FILES
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // An empty file is left out because mmap refuses a length of 0; data_ then stays null, as it
    // does after any failure here.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
      // The mapping stays valid after the descriptor is closed and lasts until the destructor.
      void* mapped =
          ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapped != MAP_FAILED) {
        data_ = static_cast<const uint8_t*>(mapped);
        size_ = static_cast<size_t>(info.st_size);
      }
    }
    ::close(fd);
#else
    std::ifstream file(path, std::ios::binary);
    copy_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    data_ = copy_.data();
    size_ = copy_.size();
#endif
  }
  ~FileBytes() {
#if HUBLINE_MAP_FILES
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
#endif
  }
  // A copy would unmap the same pages a second time.
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  const uint8_t* data() const {
    return data_;
  }
  size_t size() const {
    return size_;
  }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
#if !HUBLINE_MAP_FILES
  std::vector<uint8_t> copy_;
#endif
};

}  // namespace

bool ForEachStoredPngRow(const std::string& path, const StoredPngSize& onSize,
                         const StoredPngRow& onRow) {
  const FileBytes file(path);
  const uint8_t* bytes = file.data();
  const size_t size = file.size();
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The least a file can hold is 45 bytes: the signature, a header chunk of 13 + 12 and an empty
  // end chunk of 12.
  if (!bytes || size < 8 + 25 + 12 || std::memcmp(bytes, kSignature, 8) != 0) return false;
  auto big32 = [&](size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
           (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
  };
  // The chunks: the header first, then the picture data (possibly in several chunks).
  uint32_t width = 0, height = 0;
  std::vector<std::pair<size_t, size_t>> data;  // offset and length of each IDAT
  // Length, type and checksum take 12 bytes around the data. The condition ensures they are
  // present, so the subtraction below cannot wrap.
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = big32(at);
    if (length > size - at - 12) return false;
    const char* type = reinterpret_cast<const char*>(&bytes[at + 4]);
    const size_t body = at + 8;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) return false;
      width = big32(body);
      height = big32(body + 4);
      // 8 bits, RGBA, deflate, filter method 0, not interlaced.
      const uint8_t want[5] = {8, 6, 0, 0, 0};
      if (std::memcmp(&bytes[body + 8], want, 5) != 0) return false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      data.emplace_back(body, length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at = body + length + 4;
  }
  // A file without a header chunk still has width 0 and stops here.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || data.empty()) return false;
  std::vector<uint8_t> joined;
  const uint8_t* z = bytes + data[0].first;
  size_t zSize = data[0].second;
  // A single data chunk is read in place; several are joined first, because a block may run across
  // their borders.
  if (data.size() > 1) {
    for (const auto& [offset, length] : data)
      joined.insert(joined.end(), bytes + offset, bytes + offset + length);
    z = joined.data();
    zSize = joined.size();
  }
  // A zlib header without a preset dictionary, then stored blocks only.
  if (zSize < 2 || (z[0] & 0x0F) != 8 || (z[1] & 0x20) != 0 || ((z[0] << 8) | z[1]) % 31 != 0)
    return false;
  // Comes before the first row, so the receiver can allocate its picture here.
  onSize(static_cast<int>(width), static_cast<int>(height));
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const size_t rawSize = (rowBytes + 1) * height;
  std::vector<uint8_t> straddling(rowBytes);  // a row split between two blocks
  size_t raw = 0;  // position in the unfiltered stream: rows of a filter byte and the pixels
  size_t at = 2;
  for (bool last = false; !last;) {
    if (at + 5 > zSize) return false;
    const uint8_t head = z[at];
    if ((head & 0x06) != 0) return false;  // a compressed block: not ours
    last = (head & 1) != 0;
    const size_t n = z[at + 1] | (z[at + 2] << 8);
    const size_t check = z[at + 3] | (z[at + 4] << 8);
    // The length must match its complement, and the block must fit both the stream and the
    // picture; the last condition keeps y below the height.
    if ((n ^ check) != 0xFFFF || at + 5 + n > zSize || raw + n > rawSize) return false;
    const uint8_t* from = z + at + 5;
    for (size_t left = n; left > 0;) {
      // Column 0 is the filter byte and pixels start at column 1. With 8 bytes per row, raw 20 is
      // row 2, column 2, the second pixel byte.
      const size_t column = raw % (rowBytes + 1);
      const int y = static_cast<int>(raw / (rowBytes + 1));
      if (column == 0) {
        if (*from != 0) return false;  // a filtered row: not ours
        ++from, ++raw, --left;
        if (left >= rowBytes) {  // the whole row is here: handed over in place
          onRow(y, from);
          from += rowBytes, raw += rowBytes, left -= rowBytes;
        }
        continue;
      }
      // Stops at the end of the row or block, whichever is nearer. If 5 of 8 pixel bytes end one
      // block, the next begins at column 6 and takes 3, which completes the row.
      const size_t take = std::min(left, rowBytes + 1 - column);
      std::memcpy(&straddling[column - 1], from, take);
      from += take, raw += take, left -= take;
      if (column - 1 + take == rowBytes) onRow(y, straddling.data());
    }
    at += 5 + n;
  }
  // A stream that ends early fails here, after its complete rows have been handed over.
  return raw == rawSize;
}

std::optional<Image> ReadStoredPng(const std::string& path) {
  Image image;
  const bool ok = ForEachStoredPngRow(
      path, [&](int w, int h) { image = Image(w, h); },
      [&](int y, const uint8_t* row) {
        std::memcpy(image.pixel(0, y), row, static_cast<size_t>(image.width) * 4);
      });
  if (!ok) return std::nullopt;
  return image;
}

std::optional<Image> DecodePng(const std::string& path, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  Image image;
  PngFailure failure;
  const bool ok = ReadPngRgba(file, image, failure);
  // ReadPngRgba leaves the file open on every path, including after a jump.
  std::fclose(file);
  if (!ok) {
    why = failure.text[0] ? failure.text : "not a PNG file";
    return std::nullopt;
  }
  return image;
}

Image LoadPng(const std::string& path) {
  std::string why;
  std::optional<Image> image = DecodePng(path, why);
  if (!image) {
    Log::Error("PNG: cannot read " + path + ": " + why);
    return {};
  }
  // Moves the pixels out of the optional, where returning *image would copy them.
  return std::move(*image);
}

}  // namespace engine
