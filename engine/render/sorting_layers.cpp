/*
 * Keeps one list of layer names for the whole process and turns a name into its position by linear
 * search.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"

namespace engine {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> list{"Default"};
  return list;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) {
    // Given only "Back", the list becomes "Default", "Back", so "Back" gets index 1.
    names.insert(names.begin(), "Default");
  }
  List() = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() {
  return List();
}

int SortingLayers::IndexOf(const std::string& name) {
  const auto& list = List();
  auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) return static_cast<int>(it - list.begin());
  static std::set<std::string> reported;
  if (reported.insert(name).second) Log::Error("Sorting layer \"" + name + "\" does not exist");
  // This second call cannot recurse further, since the list holds "Default" from the start and
  // after each Set.
  return IndexOf("Default");
}

}  // namespace engine
