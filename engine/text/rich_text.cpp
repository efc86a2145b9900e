/*
 * Scans markup once from left to right, turning recognised tags into style changes and everything
 * else into text runs. The parser keeps a stack of colours, a stack of sizes and a bold depth;
 * each character or sprite takes the style on top at that moment. A tag handler reports whether it
 * accepted the tag, and a refused tag flows through the same path as ordinary text. The colour
 * parsers at the end can also be called on their own.
 */
#include "engine/text/rich_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Splits "key=value" when the key matches; the value may be wrapped in double quotes.
std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view key) {
  // The length test comes first so that reading the character after the key stays in bounds. It
  // also makes "sprite name=coin" fail for the key "sprite", since a space follows the key there.
  if (tag.size() <= key.size() || !EqualsNoCase(tag.substr(0, key.size()), key) ||
      tag[key.size()] != '=') {
    return std::nullopt;
  }
  std::string_view value = tag.substr(key.size() + 1);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  // An empty value counts as no match, so callers may read the first or last character without a
  // check.
  if (value.empty()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Needs a non-empty value, as ValueOf provides. The number must use up the whole value: "50%"
// gives 50 percent, while "50px", "0" and "-3" are refused.
std::optional<RunSize> ParseSize(std::string_view value) {
  RunSize size;
  size.unit = RunSize::Unit::Pixels;
  if (value.back() == '%') {
    size.unit = RunSize::Unit::Percent;
    value.remove_suffix(1);
  }
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) ||
      number <= 0) {
    return std::nullopt;
  }
  size.value = number;
  return size;
}

std::optional<int> ParseIndex(std::string_view value) {
  int index = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
  if (error != std::errc() || end != value.data() + value.size() || index < 0) return std::nullopt;
  return index;
}

class Parser {
 public:
  // Can be used once per parser, because the finished runs are moved out at the end.
  std::vector<TextRun> Run(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '<') {
        const size_t close = s.find('>', i + 1);
        // A refused tag gives up just its "<" as text, and scanning resumes at the next character.
        // In "<x<b>" the first try reads "x<b" and fails, "<x" becomes text, and then "<b>" is
        // applied.
        if (close != std::string_view::npos && Apply(s.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      Emit(s[i]);  // bytes of a multi-byte character stay together: tags are ASCII
      ++i;
    }
    return std::move(runs_);
  }

 private:
  // Unset colour and size are left at their defaults, so the layout can fill in its own settings
  // later.
  TextRun Style() const {
    TextRun run;
    if (!colors_.empty()) run.color = colors_.back();
    if (!sizes_.empty()) run.size = sizes_.back();
    run.bold = boldDepth_ > 0;
    return run;
  }

  void Emit(char c) {
    TextRun style = Style();
    // Text joins the previous run when the style is equal, so "a<b></b>b" is a single run. A
    // sprite run is never extended, which keeps text after a picture in a run of its own.
    if (!runs_.empty() && !runs_.back().sprite && runs_.back().color == style.color &&
        runs_.back().size == style.size && runs_.back().bold == style.bold) {
      runs_.back().text += c;
      return;
    }
    style.text = c;
    runs_.push_back(std::move(style));
  }

  // Returns false when the tag is not one we understand; it then stays as text.
  bool Apply(std::string_view tag) {
    // Bold is a depth, not a flag: in "<b>x<b>y</b>z</b>" the z is still bold.
    if (EqualsNoCase(tag, "b")) return ++boldDepth_, true;
    if (EqualsNoCase(tag, "/b")) {
      if (boldDepth_ > 0) --boldDepth_;
      return true;
    }
    if (EqualsNoCase(tag, "/color")) return Pop(colors_);
    if (EqualsNoCase(tag, "/size")) return Pop(sizes_);
    if (auto value = ValueOf(tag, "color")) {
      auto color = value->front() == '#' ? ParseHexColor(*value) : NamedTextColor(*value);
      // Refusing before the push leaves the stack as it was, so a bad colour is shown as text and
      // changes no style.
      if (!color) return false;
      colors_.push_back(*color);
      return true;
    }
    if (auto value = ValueOf(tag, "size")) {
      auto size = ParseSize(*value);
      if (!size) return false;
      sizes_.push_back(*size);
      return true;
    }
    if (auto value = ValueOf(tag, "sprite")) {
      auto index = ParseIndex(*value);
      if (!index) return false;
      return AddSprite({*index, {}});
    }
    constexpr std::string_view kSpriteWord = "sprite ";
    if (tag.size() > kSpriteWord.size() &&
        EqualsNoCase(tag.substr(0, kSpriteWord.size()), kSpriteWord)) {
      std::string_view rest = tag.substr(kSpriteWord.size());
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      auto name = ValueOf(rest, "name");
      // Quotes around the whole name are already stripped here, so a quote or space left inside it
      // refuses the tag.
      if (!name || name->find_first_of(" \"") != std::string_view::npos) return false;
      return AddSprite({-1, std::string(*name)});
    }
    return false;
  }

  template <typename T>
  static bool Pop(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
    return true;  // a close with nothing open is dropped, not shown
  }

  // The sprite run carries the current style because its size and boldness decide how large the
  // picture is laid out.
  bool AddSprite(InlineSpriteRef ref) {
    TextRun run = Style();
    run.sprite = std::move(ref);
    runs_.push_back(std::move(run));
    return true;
  }

  std::vector<TextRun> runs_;
  std::vector<Color> colors_;
  std::vector<RunSize> sizes_;
  int boldDepth_ = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup) {
  return Parser().Run(markup);
}

std::optional<Color> NamedTextColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr std::array<Named, 7> kColors{{
      {"white", Color::FromBytes(255, 255, 255)},
      {"black", Color::FromBytes(0, 0, 0)},
      {"red", Color::FromBytes(255, 0, 0)},
      {"green", Color::FromBytes(0, 255, 0)},
      {"blue", Color::FromBytes(0, 0, 255)},
      {"yellow", Color::FromBytes(255, 255, 0)},
      {"orange", Color::FromBytes(255, 165, 0)},
  }};
  for (const Named& entry : kColors) {
    if (EqualsNoCase(entry.name, name)) return entry.color;
  }
  return std::nullopt;
}

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
    return std::nullopt;
  }
  // Alpha starts opaque and is overwritten only by the nine-character form.
  std::array<uint8_t, 4> bytes{0, 0, 0, 255};
  // Takes two digits per byte after the "#": "#FFA500" gives 255, 165 and 0 in three rounds, since
  // the fourth would start at index 7, past the end.
  for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
    const int hi = HexDigit(text[1 + k * 2]), lo = HexDigit(text[2 + k * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace engine
