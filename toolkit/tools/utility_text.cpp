/*
 * Builds display strings: durations, ordinals and the path of a transform from its root;
 * PrintHierarchy sends that path to the log.
 */
#include <cmath>
#include <limits>
#include <string>

#include "toolkit/tools/utility.h"

namespace Tools {

std::string Utility::FormatTime(float time) {
  // Truncated toward zero; out-of-range values are held at the int64 ends.
  double truncated = std::trunc(static_cast<double>(time));
  // The range is tested before the cast, because casting a NaN or a double beyond int64 is
  // undefined.
  int64_t t = std::isnan(truncated)  ? 0
              : truncated >= 9.2e18  ? std::numeric_limits<int64_t>::max()
              : truncated <= -9.2e18 ? std::numeric_limits<int64_t>::min()
                                     : static_cast<int64_t>(truncated);
  int64_t h = t / 3600, m = (t % 3600) / 60, s = t % 60;
  std::string text = t < 3600 ? "" : std::to_string(h) + "h ";
  // Zero parts are left out: 3725 gives 1h 2m 5s, 3605 gives 1h 5s, and 0 still gives 0s.
  if (t % 3600 >= 60) text += std::to_string(m) + "m ";
  if (s <= 0 && (h != 0 || m != 0)) return text;
  return text + std::to_string(s) + "s";
}

std::string Utility::ToOrdinalNumber(int num) {
  // Widened first, as the magnitude of the lowest int does not fit an int.
  int64_t magnitude = std::llabs(static_cast<int64_t>(num));
  int64_t lastTwo = magnitude % 100;
  const char* suffix = "th";
  // 11 to 13 keep th, so 112 gives 112th while 122 gives 122nd.
  if (lastTwo < 11 || lastTwo > 13) {
    switch (magnitude % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(num) + suffix;
}

std::string Utility::HierarchyText(const engine::Transform* t) {
  std::vector<const engine::Transform*> chain;
  for (const engine::Transform* at = t; at; at = at->parent()) chain.push_back(at);
  std::string text = "Path: ";
  // The chain was gathered from the leaf up, so it is read backwards; a null t leaves just the
  // prefix.
  for (size_t i = chain.size(); i-- > 0;) {
    text += chain[i]->gameObject()->name();
    if (i > 0) text += " > ";
  }
  return text;
}

void Utility::PrintHierarchy(const engine::Transform* t) {
  engine::Log::Info(HierarchyText(t));
}

}  // namespace Tools
