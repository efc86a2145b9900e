#pragma once
// The pictures rich text may show inline: an ordered list of sprite names, so "<sprite=0>"
// and "<sprite name=coin>" both become a name the renderer's sprite table knows.
#include <optional>
#include <string>
#include <vector>

#include "engine/text/rich_text.h"

namespace engine {

class InlineSpriteSheet {
 public:
  InlineSpriteSheet() = default;
  explicit InlineSpriteSheet(std::vector<std::string> names) : names_(std::move(names)) {}

  // Reads {"sprites": ["name", ...]}. A bad file logs one line naming the file, field and
  // problem, and gives an empty sheet.
  static InlineSpriteSheet Load(const std::string& path);

  // The sprite's name when the sheet has it; nothing otherwise.
  std::optional<std::string> Resolve(const InlineSpriteRef& ref) const;

  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace engine
