#pragma once
// Object layers (GameObject::layer, 0-31) and the masks that select them in physics queries.
// The game names its layers once at start-up; masks are built from those names.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = ~0;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}    // NOLINT: a mask reads as its bits
  constexpr operator int() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) & (1u << layer)) != 0;
  }

  // The mask of the named layers; an unknown name logs a warning and adds nothing.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  // The layer with that name, or -1.
  static int NameToLayer(std::string_view layerName);
  // The name of a layer, or "" when it has none (or the index is out of range).
  static const std::string& LayerToName(int layer);

  // The game's table of layer names. Layer 0 is "Default" until renamed.
  static void SetLayerName(int layer, std::string name);
  // Back to the starting table (tests).
  static void ResetLayerNames();
};

}  // namespace engine
