#pragma once
// The authored sorting layers, back to front. "Default" is always there.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Replaces the list; "Default" is added at the front when missing.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  // Draw position of a layer (0 = drawn first); unknown names log once and read as "Default".
  static int IndexOf(const std::string& name);
};

}  // namespace engine
