#pragma once
// Rich-text markup: a UTF-8 string with tags becomes styled runs.
//   <color=red> <color=#RRGGBB> <color=#RRGGBBAA> </color>   colour (names: see NamedTextColor)
//   <size=N> <size=N%> </size>                               pixel size, or percent of the base
//   <b> </b>                                                 bold
//   <sprite=N> <sprite name=NAME> <sprite name="NAME">       an inline picture
// Each kind of tag keeps its own stack, so closing one restores the value before it. A tag left
// open runs to the end; a closing tag with nothing open is dropped. A tag that is not one of
// these, or has a bad value, stays in the text as written. Spaces are never trimmed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct InlineSpriteRef {
  int index = -1;    // <sprite=N>
  std::string name;  // <sprite name=NAME>; used when not empty
  bool operator==(const InlineSpriteRef&) const = default;
};

struct RunSize {
  enum class Unit { Base, Pixels, Percent };
  Unit unit = Unit::Base;
  float value = 0;
  float Resolve(float baseSize) const {
    switch (unit) {
      case Unit::Pixels:
        return value;
      case Unit::Percent:
        return baseSize * value / 100.0f;
      case Unit::Base:
        break;
    }
    return baseSize;
  }
  bool operator==(const RunSize&) const = default;
};

struct TextRun {
  std::string text;            // UTF-8; empty for a sprite run
  std::optional<Color> color;  // unset: the text's own colour
  RunSize size;
  bool bold = false;
  std::optional<InlineSpriteRef> sprite;
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view markup);

// The colour of a tag name ("white", "red", "green", "orange", "yellow", ...), any letter case.
std::optional<Color> NamedTextColor(std::string_view name);

// "#RRGGBB" or "#RRGGBBAA"; nothing for any other form.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
