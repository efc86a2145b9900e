/*
 * Turns a JSON list of names into an ordered vector and answers markup references against it, by
 * name or by position. Load gives either the complete list or an empty sheet, so one bad entry
 * rejects the whole file instead of shifting the indices after it. Resolve only reads the vector.
 */
#include "engine/text/inline_sprite_sheet.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/content/content_file.h"

namespace engine {

InlineSpriteSheet InlineSpriteSheet::Load(const std::string& path) {
  auto fail = [&](const std::string& problem) {
    Log::Error("Inline sprites: " + path + ": " + problem);
    return InlineSpriteSheet();
  };
  std::string unreadable;
  const std::optional<nlohmann::json> loaded = content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    Log::Error("Inline sprites: " + unreadable);
    return InlineSpriteSheet();
  }
  const nlohmann::json& doc = *loaded;
  if (!doc.is_object() || !doc.contains("sprites")) return fail("field \"sprites\" is missing");
  const nlohmann::json& list = doc["sprites"];
  if (!list.is_array()) return fail("field \"sprites\" must be a list of names");
  std::vector<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string field = "field \"sprites[" + std::to_string(i) + "]\"";
    if (!list[i].is_string() || list[i].get_ref<const std::string&>().empty()) {
      return fail(field + " must be a non-empty name");
    }
    const std::string& name = list[i].get_ref<const std::string&>();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      return fail(field + " repeats \"" + name + "\"");
    }
    names.push_back(name);
  }
  return InlineSpriteSheet(std::move(names));
}

std::optional<std::string> InlineSpriteSheet::Resolve(const InlineSpriteRef& ref) const {
  // A name takes precedence over an index, and an unknown name does not fall back to it.
  if (!ref.name.empty()) {
    if (std::find(names_.begin(), names_.end(), ref.name) != names_.end()) return ref.name;
    return std::nullopt;
  }
  // The default index of -1 stops at the first test. With two names, index 1 gives the second and
  // index 2 nothing.
  if (ref.index >= 0 && static_cast<size_t>(ref.index) < names_.size()) return names_[ref.index];
  return std::nullopt;
}

}  // namespace engine
