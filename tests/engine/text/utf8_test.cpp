#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, DecodesEveryLengthAndRoundTrips) {
  const std::u32string points = {U'A', U'\u00E9', U'\u20AC', U'\U0001F525'};
  std::string encoded;
  for (char32_t cp : points) AppendUtf8(encoded, cp);
  EXPECT_EQ(encoded, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA5");
  const auto decoded = DecodeUtf8(encoded);
  EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), points);
}

TEST(Utf8, BrokenBytesBecomeReplacementCharacters) {
  struct Case {
    const char* bytes;
    std::u32string expected;
  };
  const char32_t R = kReplacementCharacter;
  const Case cases[] = {
      {"a\x80z", {U'a', R, U'z'}},  // stray continuation byte
      {"a\xC3", {U'a', R}},         // cut off at the end
      {"\xE2\x82z", {R, U'z'}},     // cut off before an ASCII byte, which survives
      {"\xC0\xAF", {R}},            // overlong slash
      {"\xED\xA0\x80", {R}},        // a surrogate half
      {"\xF4\x90\x80\x80", {R}},    // past the last plane
      {"\xFF", {R}},
  };
  for (const Case& c : cases) {
    const auto decoded = DecodeUtf8(c.bytes);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.bytes;
  }
}

}  // namespace
}  // namespace engine
