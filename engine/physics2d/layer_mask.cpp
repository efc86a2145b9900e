/*
 * Keeps one process-wide table of layer names and scans it to turn names into layer numbers and
 * mask bits. An empty entry stands for a layer without a name, so an empty name finds no layer.
 * SetLayerName keeps the other names unique, so a lookup has at most one match.
 */
#include "engine/physics2d/layer_mask.h"

#include <array>

#include "engine/base/log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view name : layerNames) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask: no layer is named '" + std::string(name) + "'");
      continue;
    }
    // The shifted 1 is unsigned so that layer 31 reaches the top bit without signed overflow.
    // Layers 0 and 3 give 1 | 8 = 9.
    mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
  if (layerName.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[i] == layerName) return i;
  }
  return -1;
}

// The reference points into the table itself, so a later rename or reset changes the text it
// shows.
const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0-31; name '" + name +
               "' ignored");
    return;
  }
  // Giving a layer the name it already has passes this check. An empty name gets -1 here, so it
  // clears the entry, and several layers may be without a name.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("LayerMask: the name '" + name + "' already belongs to layer " +
               std::to_string(existing) + "; layer " + std::to_string(layer) + " left as it was");
    return;
  }
  Names()[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() {
  auto& names = Names();
  for (auto& n : names) n.clear();
  names[0] = "Default";
}

}  // namespace engine
