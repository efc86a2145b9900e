/*
 * Float colours for arithmetic and their conversion to bytes. Sums, products and unclamped blends
 * on Color may leave the 0 to 1 range; nothing is cut off until Color32::From passes each channel
 * through ToByte.
 */
#pragma once
// Colours are floats in [0, 1]; Color32 is the byte form used by pictures and the renderer.
#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // A warm yellow rather than full red plus green: as bytes it is 255, 235, 4.
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // 0xRRGGBB or 0xRRGGBBAA given as bytes.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 maps 255 to exactly 1, and ToByte turns each such value back into the byte
    // it came from.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour channels; use WithAlpha to keep or set the opacity apart.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Exact float comparison, so two colours that differ only by rounding are unequal.
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, t < 0 ? 0 : (t > 1 ? 1 : t));
  }
};

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static constexpr uint8_t ToByte(float v) {
    // Adding 0.5 before the cast rounds to the nearest byte, as the cast itself cuts off the
    // fraction: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the result within a byte.
    return static_cast<uint8_t>((v <= 0 ? 0.0f : (v >= 1 ? 1.0f : v)) * 255.0f + 0.5f);
  }
  static constexpr Color32 From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  }
};

}  // namespace engine
