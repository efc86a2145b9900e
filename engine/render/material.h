#pragma once
// Drawing settings a renderer shares with others or owns alone: named colours ("_TintColor")
// and vectors ("_Tiling"). A renderer's `material()` is its own copy, made on first use, so a
// tint changes one object only; `sharedMaterial()` is the one many renderers read.
#include <map>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool HasProperty(const std::string& property) const {
    return colors_.count(property) || vectors_.count(property);
  }
  // Unset colours read white and unset vectors (1, 1, 0, 0), which leave a drawing unchanged.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color value) { colors_[property] = value; }
  Vector4 GetVector(const std::string& property) const;
  void SetVector(const std::string& property, Vector4 value) { vectors_[property] = value; }

  // The colour every draw of this material is multiplied by.
  Color tint() const { return GetColor("_TintColor") * GetColor("_Color"); }

  static std::shared_ptr<Material> Default();

 private:
  std::string name_ = "Default";
  std::map<std::string, Color> colors_;
  std::map<std::string, Vector4> vectors_;
};

}  // namespace engine
