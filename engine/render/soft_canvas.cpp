#include "engine/render/soft_canvas.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  const uint32_t x = a * b + 128;
  return (x + (x >> 8)) >> 8;
}

// Source-over with straight alpha, as SDL's blend mode: rgb mixes by the source alpha, the
// destination alpha grows toward opaque. Red/blue and green go in parallel lanes of one integer.
inline uint32_t BlendArgb(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t ia = 255 - a;
  uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t g = (s & 0xFF00u) * a + (d & 0xFF00u) * ia + 0x8000u;
  g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
  return ((a + Mul255(d >> 24, ia)) << 24) | rb | g;
}

inline void BlendWord(uint32_t& d, uint32_t s) {
  const uint32_t a = s >> 24;
  if (a == 255) {
    d = s;
  } else if (a != 0) {
    d = BlendArgb(d, s, a);
  }
}

#if defined(__SSE2__)
// Two pixels at once in 16-bit lanes, with exactly the rounding of BlendArgb.
inline __m128i BlendPair(__m128i s16, __m128i d16) {
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i a16 = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a16 = _mm_shufflehi_epi16(a16, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i ia16 = _mm_sub_epi16(_mm_set1_epi16(255), a16);
  // Colour lanes take s * a; the alpha lane takes a * 255, so it becomes a + d * (255 - a).
  const __m128i sMul = _mm_or_si128(_mm_andnot_si128(alphaLanes, a16),
                                    _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(s16, sMul), _mm_mullo_epi16(d16, ia16));
  t = _mm_add_epi16(t, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Source-over of a row of straight-alpha pixels, four at a time.
inline void BlendRow(uint32_t* dst, const uint32_t* src, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i alpha = _mm_and_si128(s, opaque);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    const __m128i lo = BlendPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = BlendPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
  }
  for (; x < count; ++x) BlendWord(dst[x], src[x]);
}
#else
inline void BlendRow(uint32_t* dst, const uint32_t* src, int count) {
  for (int x = 0; x < count; ++x) BlendWord(dst[x], src[x]);
}
#endif

// Each lane of `s` times the matching byte of `m` (both ARGB words), over 255.
inline uint32_t ModulateArgb(uint32_t s, uint32_t m) {
  return (Mul255(s >> 24, m >> 24) << 24) | (Mul255((s >> 16) & 255, (m >> 16) & 255) << 16) |
         (Mul255((s >> 8) & 255, (m >> 8) & 255) << 8) | Mul255(s & 255, m & 255);
}

#if defined(__SSE2__)
// Mul255 in every 16-bit lane: products stay below 65536, so the lanes never carry.
inline __m128i Mul255Lanes(__m128i a16, __m128i b16) {
  const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a16, b16), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Source-over of a row of pixels each tinted by `m` first, four at a time, with exactly the
// rounding of BlendWord(dst, ModulateArgb(src, m)).
inline void ModulateBlendRow(uint32_t* dst, const uint32_t* src, int count, uint32_t m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i m16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(m)), zero);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    const __m128i lo =
        BlendPair(Mul255Lanes(_mm_unpacklo_epi8(s, zero), m16), _mm_unpacklo_epi8(d, zero));
    const __m128i hi =
        BlendPair(Mul255Lanes(_mm_unpackhi_epi8(s, zero), m16), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
  }
  for (; x < count; ++x) BlendWord(dst[x], ModulateArgb(src[x], m));
}
#else
inline void ModulateBlendRow(uint32_t* dst, const uint32_t* src, int count, uint32_t m) {
  for (int x = 0; x < count; ++x) BlendWord(dst[x], ModulateArgb(src[x], m));
}
#endif

// Source-over of a row tinted by `m`, taking the plain row when the tint changes nothing.
inline void TintBlendRow(uint32_t* dst, const uint32_t* src, int count, uint32_t m) {
  if (count <= 0) return;
  if (m == 0xFFFFFFFFu) {
    BlendRow(dst, src, count);
  } else {
    ModulateBlendRow(dst, src, count, m);
  }
}

inline uint32_t Argb(Color32 c) {
  return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// Linear mix of two ARGB words by f/256, two lanes at a time.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t f) {
  const uint32_t nf = 256 - f;
  const uint32_t rb = (((p & 0xFF00FFu) * nf + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
  const uint32_t ag = (((p >> 8) & 0xFF00FFu) * nf + ((q >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

inline uint32_t ToByte(float v) {
  return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

#if defined(__SSE2__)
// The weights of a mix at a quarter-texel fraction f/4, in every 16-bit lane: 256 - f and f.
struct alignas(16) QuarterWeights {
  int16_t near[8], far[8];
};
constexpr QuarterWeights kQuarterWeights[4] = {
    {{256, 256, 256, 256, 256, 256, 256, 256}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {{192, 192, 192, 192, 192, 192, 192, 192}, {64, 64, 64, 64, 64, 64, 64, 64}},
    {{128, 128, 128, 128, 128, 128, 128, 128}, {128, 128, 128, 128, 128, 128, 128, 128}},
    {{64, 64, 64, 64, 64, 64, 64, 64}, {192, 192, 192, 192, 192, 192, 192, 192}},
};
inline __m128i Lanes(const int16_t (&w)[8]) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(w));
}
#endif

// Bilinear samples along a row of `count` pixels, as SoftCanvas::Sample gives them, with the
// texel position (u, v) stepped in 32.32 fixed point instead of sampled afresh per pixel.
// Sample's float bias leaves its positions rounded to the nearest quarter texel, so the steps
// (which come in already shifted by an eighth) keep two fraction bits too: the same pixels.
// `clamp` is false when every sample's 2x2 texels lie inside the picture.
template <bool clamp>
void SampleSteps(const SoftPicture& picture, int64_t u, int64_t v, int64_t du, int64_t dv,
                 int count, uint32_t* out) {
  const int w = picture.width, h = picture.height;
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    const auto fx = static_cast<int>(u >> 30) << 6, fy = static_cast<int>(v >> 30) << 6;
    int x0 = fx >> 8, y0 = fy >> 8, x1 = x0 + 1, y1 = y0 + 1;
    if constexpr (clamp) {
      x0 = std::clamp(x0, 0, w - 1), x1 = std::clamp(x1, 0, w - 1);
      y0 = std::clamp(y0, 0, h - 1), y1 = std::clamp(y1, 0, h - 1);
    }
    const uint32_t* row0 = picture.pixels + static_cast<size_t>(y0) * w;
    const uint32_t* row1 = picture.pixels + static_cast<size_t>(y1) * w;
#if defined(__SSE2__)
    // The four texels in 16-bit lanes: row 0 then row 1, left texels in one register, right
    // ones in the other. Each mix is Mix's own arithmetic, lane by lane.
    __m128i texels;
    if constexpr (clamp) {
      texels = _mm_set_epi32(static_cast<int>(row1[x1]), static_cast<int>(row0[x1]),
                             static_cast<int>(row1[x0]), static_cast<int>(row0[x0]));
    } else {
      texels = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + x0)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + x0)));
    }
    const __m128i zero = _mm_setzero_si128();
    const QuarterWeights& wx = kQuarterWeights[(fx >> 6) & 3];
    const QuarterWeights& wy = kQuarterWeights[(fy >> 6) & 3];
    const __m128i across = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), Lanes(wx.near)),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), Lanes(wx.far))),
        8);
    const __m128i down = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(across, Lanes(wy.near)),
                      _mm_mullo_epi16(_mm_unpackhi_epi64(across, across), Lanes(wy.far))),
        8);
    out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(down, down)));
#else
    const auto fracX = static_cast<uint32_t>(fx & 255), fracY = static_cast<uint32_t>(fy & 255);
    out[i] = Mix(Mix(row0[x0], row0[x1], fracX), Mix(row1[x0], row1[x1], fracX), fracY);
#endif
  }
}

// Samples `count` pixels from texel position (u, v), moving (du, dv) a pixel.
void SampleRow(const SoftPicture& picture, float u, float v, float du, float dv, int count,
               uint32_t* out) {
  const float lastU = u + du * static_cast<float>(count - 1);
  const float lastV = v + dv * static_cast<float>(count - 1);
  constexpr float kLimit = 1 << 20;  // as far as Sample itself takes positions
  auto inRange = [](float a) { return a > -kLimit && a < kLimit; };
  if (!(inRange(u) && inRange(v) && inRange(lastU) && inRange(lastV))) {
    for (int i = 0; i < count; ++i) {
      const float k = static_cast<float>(i);
      out[i] = SoftCanvas::Sample(picture, u + du * k, v + dv * k);
    }
    return;
  }
  // Texel centres sit at +0.5: positions shift back by half a texel, then on by the eighth
  // that rounds to the nearest quarter.
  constexpr double kOne = 4294967296.0;
  auto fixedU = static_cast<int64_t>((static_cast<double>(u) - 0.375) * kOne);
  auto fixedV = static_cast<int64_t>((static_cast<double>(v) - 0.375) * kOne);
  const auto stepU = static_cast<int64_t>(static_cast<double>(du) * kOne);
  const auto stepV = static_cast<int64_t>(static_cast<double>(dv) * kOne);
  if (picture.rowSpans) {
    // The clear ends of the row (a turned sprite's corners, its margins): where all four
    // texels are clear the mix is clear, and a clear pixel blends to nothing whatever its
    // colour, so those pixels are not sampled at all.
    auto clearAt = [&](int i) {
      const int64_t pu = fixedU + stepU * i, pv = fixedV + stepV * i;
      const int x = static_cast<int>(pu >> 32), y = static_cast<int>(pv >> 32);
      const int x0 = std::clamp(x, 0, picture.width - 1),
                x1 = std::clamp(x + 1, 0, picture.width - 1);
      const int y0 = std::clamp(y, 0, picture.height - 1);
      const int y1 = std::clamp(y + 1, 0, picture.height - 1);
      auto clearIn = [x0, x1](uint32_t span) {
        return x1 < static_cast<int>(span & 0xFFFFu) || x0 >= static_cast<int>(span >> 16);
      };
      return clearIn(picture.rowSpans[y0]) && clearIn(picture.rowSpans[y1]);
    };
    int begin = 0, end = count;
    while (begin < end && clearAt(begin)) out[begin++] = 0;
    while (end > begin && clearAt(end - 1)) out[--end] = 0;
    if (begin == end) return;
    fixedU += stepU * begin, fixedV += stepV * begin;
    out += begin;
    count = end - begin;
  }
  const int64_t endU = fixedU + stepU * (count - 1), endV = fixedV + stepV * (count - 1);
  // Positions move in a straight line, so both ends inside means every sample is inside.
  auto inside = [](int64_t a, int64_t b, int size) {
    const int64_t lo = std::min(a, b) >> 32, hi = std::max(a, b) >> 32;
    return lo >= 0 && hi <= size - 2;
  };
  if (inside(fixedU, endU, picture.width) && inside(fixedV, endV, picture.height)) {
    SampleSteps<false>(picture, fixedU, fixedV, stepU, stepV, count, out);
  } else {
    SampleSteps<true>(picture, fixedU, fixedV, stepU, stepV, count, out);
  }
}

// One edge of a triangle as a function of the pixel centre: E = A*x + B*y + C, positive inside.
struct Edge {
  float a, b, c;
  bool tiesInside;  // a centre exactly on the edge belongs to one of the two triangles sharing it
  Edge(Vector2 from, Vector2 to) {
    // Worked out from the same end whichever way the edge runs, then negated (exactly), so the
    // two triangles sharing it find the very same bound: no pixel on it is missed or drawn twice.
    const bool reversed = to.x < from.x || (to.x == from.x && to.y < from.y);
    if (reversed) std::swap(from, to);
    a = -(to.y - from.y);
    b = to.x - from.x;
    c = -(a * from.x + b * from.y);
    if (reversed) a = -a, b = -b, c = -c;
    tiesInside = a > 0 || (a == 0 && b > 0);
  }
  float At(float x, float y) const { return a * x + b * y + c; }
};

}  // namespace

SoftCanvas::SoftCanvas(uint32_t* pixels, int width, int height, int pitchWords)
    : pixels_(pixels), width_(width), height_(height), pitch_(pitchWords) {
  SetClip(nullptr);
}

void SoftCanvas::SetClip(const CanvasRect* clip) {
  clip_ = {0, 0, width_, height_};
  if (clip) clip_ = Clipped(*clip);
}

CanvasRect SoftCanvas::Clipped(const CanvasRect& r) const {
  const int x0 = std::max(r.x, clip_.x), y0 = std::max(r.y, clip_.y);
  const int x1 = std::min(r.x + r.width, clip_.x + clip_.width);
  const int y1 = std::min(r.y + r.height, clip_.y + clip_.height);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void SoftCanvas::Clear(Color32 color) {
  // One wide fill (the compiler's widest stores): measured several times faster than SDL's own
  // surface fill on a 1080x1920 canvas.
  ClearRows(0, height_, color);
}

void SoftCanvas::ClearRows(int rowBegin, int rowEnd, Color32 color) {
  rowBegin = std::max(rowBegin, 0);
  rowEnd = std::min(rowEnd, height_);
  if (rowEnd <= rowBegin) return;
  const uint32_t word = Argb(color);
  if (pitch_ == width_) {
    std::fill_n(pixels_ + static_cast<size_t>(rowBegin) * width_,
                static_cast<size_t>(width_) * (rowEnd - rowBegin), word);
    return;
  }
  for (int y = rowBegin; y < rowEnd; ++y) std::fill_n(pixels_ + y * pitch_, width_, word);
}

void SoftCanvas::FillRect(const CanvasRect& rect, Color32 color) {
  const CanvasRect r = Clipped(rect);
  if (r.width <= 0 || r.height <= 0 || color.a == 0) return;
  const uint32_t word = Argb(color);
  if (color.a == 255) {
    for (int y = r.y; y < r.y + r.height; ++y)
      std::fill_n(pixels_ + y * pitch_ + r.x, r.width, word);
    return;
  }
  // A see-through fill (a dimming veil): a row of the colour blended four pixels at a time.
  row_.assign(static_cast<size_t>(r.width), word);
  for (int y = r.y; y < r.y + r.height; ++y)
    BlendRow(pixels_ + y * pitch_ + r.x, row_.data(), r.width);
}

void SoftCanvas::CopyPicture(const SoftPicture& source, int fromX, int fromY,
                             const CanvasRect& rect, Color32 modulate) {
  const CanvasRect r = Clipped(rect);
  const uint32_t m = Argb(modulate);
  const int sx = fromX + (r.x - rect.x), sy = fromY + (r.y - rect.y);
  if (sx < 0 || sy < 0 || sx + r.width > source.width || sy + r.height > source.height) return;
  for (int y = 0; y < r.height; ++y) {
    const uint32_t* src = source.pixels + static_cast<size_t>(sy + y) * source.width + sx;
    uint32_t* dst = pixels_ + (r.y + y) * pitch_ + r.x;
    int from = 0, to = r.width;
    if (source.rowSpans) {
      // Transparent ends of the row change nothing: skip them.
      const uint32_t span = source.rowSpans[sy + y];
      from = std::max(from, static_cast<int>(span & 0xFFFFu) - sx);
      to = std::min(to, static_cast<int>(span >> 16) - sx);
    }
    TintBlendRow(dst + from, src + from, to - from, m);
  }
}

void SoftCanvas::CopyPictureNearest(const SoftPicture& source, const CanvasRect& rect,
                                    Color32 modulate) {
  const CanvasRect r = Clipped(rect);
  if (r.width <= 0 || r.height <= 0 || source.width <= 0 || source.height <= 0) return;
  const uint32_t m = Argb(modulate);
  // Texel column under each pixel centre of the clipped rect, in 16.16 fixed point.
  const int64_t stepX = (int64_t{source.width} << 16) / rect.width;
  const int64_t stepY = (int64_t{source.height} << 16) / rect.height;
  columns_.resize(static_cast<size_t>(r.width));
  for (int x = 0; x < r.width; ++x) {
    const int64_t at = (2 * (r.x - rect.x + x) + 1) * stepX / 2;
    columns_[static_cast<size_t>(x)] =
        static_cast<uint32_t>(std::min<int64_t>(at >> 16, source.width - 1));
  }
  row_.resize(static_cast<size_t>(r.width));
  for (int y = 0; y < r.height; ++y) {
    const int64_t at = (2 * (r.y - rect.y + y) + 1) * stepY / 2;
    const int sy = static_cast<int>(std::min<int64_t>(at >> 16, source.height - 1));
    const uint32_t* src = source.pixels + static_cast<size_t>(sy) * source.width;
    int from = 0, to = r.width;
    if (source.rowSpans) {
      const uint32_t span = source.rowSpans[sy];
      const uint32_t first = span & 0xFFFFu, last = span >> 16;
      if (last <= first) continue;
      while (from < to && columns_[static_cast<size_t>(from)] < first) ++from;
      while (to > from && columns_[static_cast<size_t>(to - 1)] >= last) --to;
    }
    if (to <= from) continue;
    for (int x = from; x < to; ++x)
      row_[static_cast<size_t>(x)] = src[columns_[static_cast<size_t>(x)]];
    uint32_t* dst = pixels_ + (r.y + y) * pitch_ + r.x;
    TintBlendRow(dst + from, row_.data() + from, to - from, m);
  }
}

uint32_t SoftCanvas::Sample(const SoftPicture& picture, float x, float y) {
  // Fixed point with 8 fraction bits; texel centres sit at +0.5. Shifting into positive range
  // first lets a plain conversion round down (std::floor is a library call here).
  constexpr float kLimit = 1 << 20;
  constexpr int kBias = 1 << 29;
  const int fx = static_cast<int>(std::clamp(x - 0.5f, -kLimit, kLimit) * 256 + kBias) - kBias;
  const int fy = static_cast<int>(std::clamp(y - 0.5f, -kLimit, kLimit) * 256 + kBias) - kBias;
  const int w = picture.width, h = picture.height;
  const int tx = fx >> 8, ty = fy >> 8;
  const int x0 = std::clamp(tx, 0, w - 1), x1 = std::clamp(tx + 1, 0, w - 1);
  const int y0 = std::clamp(ty, 0, h - 1), y1 = std::clamp(ty + 1, 0, h - 1);
  const uint32_t* row0 = picture.pixels + static_cast<size_t>(y0) * w;
  const uint32_t* row1 = picture.pixels + static_cast<size_t>(y1) * w;
  const auto fracX = static_cast<uint32_t>(fx & 255), fracY = static_cast<uint32_t>(fy & 255);
  return Mix(Mix(row0[x0], row0[x1], fracX), Mix(row1[x0], row1[x1], fracX), fracY);
}

namespace {

// Whether the four words at `p` are all fully transparent.
inline bool FourClear(const uint32_t* p) {
#if defined(__SSE2__)
  const __m128i alpha = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                      _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF;
#else
  return ((p[0] | p[1] | p[2] | p[3]) >> 24) == 0;
#endif
}

}  // namespace

void SoftCanvas::RowSpans(const uint32_t* pixels, int width, int height,
                          std::vector<uint32_t>& out) {
  out.assign(static_cast<size_t>(std::max(height, 0)), 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    // Text and sprites are mostly clear: step over clear pixels four at a time.
    int first = 0, last = width;
    while (first + 4 <= width && FourClear(row + first)) first += 4;
    while (first < width && (row[first] >> 24) == 0) ++first;
    while (last - 4 >= first && FourClear(row + last - 4)) last -= 4;
    while (last > first && (row[last - 1] >> 24) == 0) --last;
    out[static_cast<size_t>(y)] =
        static_cast<uint32_t>(first) | (static_cast<uint32_t>(last) << 16);
  }
}

void SoftCanvas::FromRgba(const uint8_t* rgba, size_t count, uint32_t* out) {
  size_t i = 0;
#if defined(__SSE2__)
  // Read as little-endian words, RGBA bytes are 0xAABBGGRR: red and blue trade places.
  const __m128i agMask = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
  for (; i + 4 <= count; i += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i * 4));
    __m128i rb = _mm_andnot_si128(agMask, x);
    rb = _mm_shufflehi_epi16(_mm_shufflelo_epi16(rb, _MM_SHUFFLE(2, 3, 0, 1)),
                             _MM_SHUFFLE(2, 3, 0, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_or_si128(_mm_and_si128(x, agMask), rb));
  }
#endif
  for (; i < count; ++i) {
    const uint8_t* p = rgba + i * 4;
    out[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
}

void SoftCanvas::Resample(const SoftPicture& source, const CanvasRect& region, int width,
                          int height, bool flipX, bool flipY, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
  const float kx = static_cast<float>(region.width) / static_cast<float>(width);
  const float ky = static_cast<float>(region.height) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    const int fromRow = flipY ? height - 1 - y : y;
    const float sy = static_cast<float>(region.y) + (static_cast<float>(fromRow) + 0.5f) * ky;
    for (int x = 0; x < width; ++x) {
      const int fromCol = flipX ? width - 1 - x : x;
      const float sx = static_cast<float>(region.x) + (static_cast<float>(fromCol) + 0.5f) * kx;
      out[static_cast<size_t>(y) * width + x] = Sample(source, sx, sy);
    }
  }
}

namespace {

// What a fill draws into: the canvas's pixels and clip, and a scratch row.
struct FillTarget {
  uint32_t* pixels;
  int pitch;
  CanvasRect clip;
  std::vector<uint32_t>& row;
};

// Fills the pixels whose centres lie inside every edge of `cover` (a convex shape), with the
// attributes of the plane through triangle `v` (`weights`: its edges, edge k opposite vertex
// k, `area` twice its area, counter-clockwise on screen).
template <size_t N>
void FillConvex(const FillTarget& t, const CanvasVertex* const (&v)[3], const Edge (&weights)[3],
                float area, const Edge (&cover)[N], float minX, float maxX, float minY, float maxY,
                const SoftPicture& texture, bool flat) {
  const int rowBegin = std::max(static_cast<int>(std::ceil(minY - 0.5f)), t.clip.y);
  const int rowEnd = std::min(static_cast<int>(std::ceil(maxY - 0.5f)), t.clip.y + t.clip.height);
  const bool textured = texture.pixels && texture.width > 0 && texture.height > 0;
  // Attributes as planes: the value at a point is the vertex values times their weights.
  float attr[3][6];
  for (int k = 0; k < 3; ++k) {
    const CanvasVertex& p = *v[k];
    attr[k][0] = p.color.r, attr[k][1] = p.color.g, attr[k][2] = p.color.b, attr[k][3] = p.color.a;
    attr[k][4] = p.uv.x * static_cast<float>(texture.width);
    attr[k][5] = p.uv.y * static_cast<float>(texture.height);
  }
  const int attrCount = textured ? 6 : 4;
  float stepX[6], stepY[6];
  for (int i = 0; i < attrCount; ++i) {
    stepX[i] =
        (attr[0][i] * weights[0].a + attr[1][i] * weights[1].a + attr[2][i] * weights[2].a) / area;
    stepY[i] =
        (attr[0][i] * weights[0].b + attr[1][i] * weights[1].b + attr[2][i] * weights[2].b) / area;
  }
  const Vector2 origin = v[0]->position;
  const Color32 color = v[0]->color;
  const uint32_t flatWord = Argb(color);
  if (flat && !textured) {
    // One colour: a row of it, as wide as the shape can be, blended four pixels at a time.
    const float span = std::clamp(maxX - minX + 2.0f, 0.0f, static_cast<float>(t.clip.width));
    t.row.assign(static_cast<size_t>(span), flatWord);
  }
  for (int y = rowBegin; y < rowEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float lo = -1e9f, hi = 1e9f;
    bool empty = false;
    for (const Edge& e : cover) {
      const float rest = e.b * yc + e.c;  // E = a*x + rest
      if (e.a > 0) {
        lo = std::max(lo, -rest / e.a);  // x >= bound (a tie is inside)
      } else if (e.a < 0) {
        hi = std::min(hi, -rest / e.a);  // x < bound (a tie is outside)
      } else if (rest < 0 || (rest == 0 && !e.tiesInside)) {
        empty = true;
      }
    }
    if (empty) continue;
    const int colBegin = std::max(static_cast<int>(std::ceil(lo - 0.5f)), t.clip.x);
    const int colEnd = std::min(static_cast<int>(std::ceil(hi - 0.5f)), t.clip.x + t.clip.width);
    if (colEnd <= colBegin) continue;
    uint32_t* row = t.pixels + y * t.pitch;
    const int count = colEnd - colBegin;
    if (flat && !textured) {
      if (static_cast<size_t>(count) > t.row.size())
        t.row.resize(static_cast<size_t>(count), flatWord);
      if (color.a == 255) {
        std::fill_n(row + colBegin, count, flatWord);
      } else if (color.a != 0) {
        BlendRow(row + colBegin, t.row.data(), count);
      }
      continue;
    }
    const float xc = static_cast<float>(colBegin) + 0.5f;
    if (flat) {  // textured in one colour: the common turned sprite
      // The texel position at the row's first centre, from the first corner's along the plane.
      const float dx = xc - origin.x, dy = yc - origin.y;
      const float u = attr[0][4] + stepX[4] * dx + stepY[4] * dy;
      const float tv = attr[0][5] + stepX[5] * dx + stepY[5] * dy;
      if (static_cast<size_t>(count) > t.row.size()) t.row.resize(static_cast<size_t>(count));
      SampleRow(texture, u, tv, stepX[4], stepX[5], count, t.row.data());
      TintBlendRow(row + colBegin, t.row.data(), count, flatWord);
      continue;
    }
    float value[6];
    for (int i = 0; i < attrCount; ++i) {
      value[i] = (attr[0][i] * weights[0].At(xc, yc) + attr[1][i] * weights[1].At(xc, yc) +
                  attr[2][i] * weights[2].At(xc, yc)) /
                 area;
    }
    for (int x = colBegin; x < colEnd; ++x) {
      uint32_t word = (ToByte(value[3]) << 24) | (ToByte(value[0]) << 16) |
                      (ToByte(value[1]) << 8) | ToByte(value[2]);
      if (textured) word = ModulateArgb(SoftCanvas::Sample(texture, value[4], value[5]), word);
      BlendWord(row[x], word);
      for (int i = 0; i < attrCount; ++i) value[i] += stepX[i];
    }
  }
}

}  // namespace

void SoftCanvas::FillTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                              const SoftPicture& texture) {
  const CanvasVertex* v[3] = {&a, &b, &c};
  float area = Edge(a.position, b.position).At(c.position.x, c.position.y);
  if (!(std::abs(area) > 1e-6f)) return;  // degenerate or not finite
  if (area < 0) {
    std::swap(v[1], v[2]);
    area = -area;
  }
  // Edge k is opposite vertex k, so its value over the area is that vertex's weight.
  const Edge edges[3] = {Edge(v[1]->position, v[2]->position), Edge(v[2]->position, v[0]->position),
                         Edge(v[0]->position, v[1]->position)};
  const bool flat = a.color == b.color && a.color == c.color;
  FillConvex(FillTarget{pixels_, pitch_, clip_, row_}, v, edges, area, edges,
             std::min({a.position.x, b.position.x, c.position.x}),
             std::max({a.position.x, b.position.x, c.position.x}),
             std::min({a.position.y, b.position.y, c.position.y}),
             std::max({a.position.y, b.position.y, c.position.y}), texture, flat);
}

bool SoftCanvas::FitsOneQuad(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                             const CanvasVertex& d) {
  // Only a one-colour parallelogram whose picture is laid on evenly (a sprite, turned or not):
  // then both triangles share one plane and the quad is their union, one row at a time.
  if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
  // Positions come through a transform (rounding of a few units in the last place); picture
  // coordinates are copied, so they must match almost exactly: a texel's worth of difference
  // would bend the picture.
  auto nearPixel = [](float p, float q) { return std::abs(p - q) <= 1e-3f + 1e-5f * std::abs(p); };
  auto nearUv = [](float p, float q) { return std::abs(p - q) <= 1e-6f + 1e-6f * std::abs(p); };
  const Vector2 pd = a.position + c.position - b.position;
  const Vector2 uvd = a.uv + c.uv - b.uv;
  if (!nearPixel(pd.x, d.position.x) || !nearPixel(pd.y, d.position.y) || !nearUv(uvd.x, d.uv.x) ||
      !nearUv(uvd.y, d.uv.y))
    return false;
  return true;
}

bool SoftCanvas::FillQuad(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                          const CanvasVertex& d, const SoftPicture& texture) {
  if (!FitsOneQuad(a, b, c, d)) return false;
  const CanvasVertex* v[3] = {&a, &b, &c};
  float area = Edge(a.position, b.position).At(c.position.x, c.position.y);
  if (!(std::abs(area) > 1e-6f)) return true;  // degenerate or not finite: nothing to draw
  // The outer edges as the two triangles (a, b, c) and (a, c, d) make them, so a pixel on an
  // outer edge falls the same way.
  const Vector2 &pa = a.position, &pb = b.position, &pc = c.position, &pdd = d.position;
  const FillTarget target{pixels_, pitch_, clip_, row_};
  const float minX = std::min({pa.x, pb.x, pc.x, pdd.x}),
              maxX = std::max({pa.x, pb.x, pc.x, pdd.x});
  const float minY = std::min({pa.y, pb.y, pc.y, pdd.y}),
              maxY = std::max({pa.y, pb.y, pc.y, pdd.y});
  if (area < 0) {
    // Wound the other way: the same edges, each walked backwards.
    std::swap(v[1], v[2]);
    const Edge weights[3] = {Edge(pc, pb), Edge(pb, pa), Edge(pa, pc)};
    const Edge cover[4] = {Edge(pc, pb), Edge(pb, pa), Edge(pdd, pc), Edge(pa, pdd)};
    FillConvex(target, v, weights, -area, cover, minX, maxX, minY, maxY, texture, true);
    return true;
  }
  const Edge weights[3] = {Edge(pb, pc), Edge(pc, pa), Edge(pa, pb)};
  const Edge cover[4] = {Edge(pa, pb), Edge(pb, pc), Edge(pc, pdd), Edge(pdd, pa)};
  FillConvex(target, v, weights, area, cover, minX, maxX, minY, maxY, texture, true);
  return true;
}

}  // namespace engine
