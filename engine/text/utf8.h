#pragma once
// UTF-8 decoding for text layout. Broken sequences become U+FFFD so a bad string still lays out.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it.
char32_t DecodeUtf8(std::string_view s, size_t& pos);

std::vector<char32_t> DecodeUtf8(std::string_view s);

void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
