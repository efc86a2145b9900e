/*
 * Looks up a material's named colours and vectors, giving neutral values for missing names without
 * storing them, and holds the one default material its callers share.
 */
#include "engine/render/material.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

Vector4 Material::GetVector(const std::string& property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vector4{1, 1, 0, 0} : it->second;
}

std::shared_ptr<Material> Material::Default() {
  static const std::shared_ptr<Material> material = std::make_shared<Material>("Default");
  return material;
}

}  // namespace engine
