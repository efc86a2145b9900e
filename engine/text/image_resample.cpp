/*
 * Finds the visible box of a picture, copies a box out of it, and resizes it to a given size.
 * Resizing multiplies each source colour by its alpha on reading, filters in that form and divides
 * the alpha out again on writing, so a fully transparent pixel adds no colour of its own. A blank
 * picture, empty box or non-positive target size gives an empty result.
 */
#include "engine/text/image_resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Premultiplied = std::array<float, 4>;

// Coordinates outside the picture repeat the nearest edge pixel, so filters may step past the
// border. Colours stay on the 0 to 255 scale while alpha becomes 0 to 1.
Premultiplied Fetch(const Image& image, int x, int y) {
  x = std::clamp(x, 0, image.width - 1);
  y = std::clamp(y, 0, image.height - 1);
  const uint8_t* p = image.pixel(x, y);
  const float a = p[3] / 255.0f;
  return {p[0] * a, p[1] * a, p[2] * a, a};
}

void Store(Image& image, int x, int y, const Premultiplied& c) {
  uint8_t* p = image.pixel(x, y);
  const float a = std::clamp(c[3], 0.0f, 1.0f);
  for (int k = 0; k < 3; ++k) {
    const float straight = a > 0 ? c[k] / a : 0.0f;
    p[k] = static_cast<uint8_t>(std::clamp(straight, 0.0f, 255.0f) + 0.5f);
  }
  p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
}

// Averages the source area under one destination pixel, weighting partly covered pixels.
Premultiplied BoxAverage(const Image& src, float x0, float y0, float x1, float y1) {
  Premultiplied sum{0, 0, 0, 0};
  float weight = 0;
  for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y) {
    // Each weight is the overlap of pixel and area. Shrinking 3 columns to 2 gives areas 1.5 wide,
    // so the second one takes half of column 1 and all of column 2.
    const float wy = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
    for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) {
      const float w = wy * (std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x)));
      const Premultiplied c = Fetch(src, x, y);
      for (int k = 0; k < 4; ++k) sum[k] += c[k] * w;
      weight += w;
    }
  }
  if (weight > 0) {
    for (float& v : sum) v /= weight;
  }
  return sum;
}

Premultiplied Bilinear(const Image& src, float fx, float fy) {
  const int x = static_cast<int>(std::floor(fx));
  const int y = static_cast<int>(std::floor(fy));
  const float tx = fx - x, ty = fy - y;
  const Premultiplied a = Fetch(src, x, y), b = Fetch(src, x + 1, y);
  const Premultiplied c = Fetch(src, x, y + 1), d = Fetch(src, x + 1, y + 1);
  Premultiplied out;
  for (int k = 0; k < 4; ++k) {
    const float top = a[k] + (b[k] - a[k]) * tx;
    const float bottom = c[k] + (d[k] - c[k]) * tx;
    out[k] = top + (bottom - top) * ty;
  }
  return out;
}

}  // namespace

PixelBounds VisibleBounds(const Image& image) {
  // The box starts inside out, so the first visible pixel sets all four edges, and maxX still at
  // -1 means none was found.
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y)[3] == 0) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The box must lie inside the picture, as the rows are copied without clamping.
Image Crop(const Image& image, const PixelBounds& box) {
  if (box.empty()) return {};
  Image out(box.width, box.height);
  for (int y = 0; y < box.height; ++y) {
    const uint8_t* row = image.pixel(box.x, box.y + y);
    std::copy(row, row + static_cast<size_t>(box.width) * 4, out.pixel(0, y));
  }
  return out;
}

Image Resample(const Image& image, int width, int height) {
  if (image.empty() || width <= 0 || height <= 0) return {};
  Image out(width, height);
  const float sx = static_cast<float>(image.width) / width;
  const float sy = static_cast<float>(image.height) / height;
  // One shrinking axis is enough to choose box averaging for both.
  const bool shrinking = sx > 1.0f || sy > 1.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The half-pixel shifts line up pixel centres: growing 2 columns to 4 samples column 0 at
      // -0.25, which edge clamping turns into plain source column 0.
      const Premultiplied c = shrinking
                                  ? BoxAverage(image, x * sx, y * sy, (x + 1) * sx, (y + 1) * sy)
                                  : Bilinear(image, (x + 0.5f) * sx - 0.5f, (y + 0.5f) * sy - 0.5f);
      Store(out, x, y, c);
    }
  }
  return out;
}

}  // namespace engine
