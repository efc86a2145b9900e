#pragma once
// Templates: a named builder that fills a fresh object tree. Instantiate runs it with every
// creation hook held back until the whole tree exists, like loading a small scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
 public:
  using Builder = std::function<void(GameObject&)>;
  Prefab() = default;
  Prefab(std::string name, Builder build)
      : def_(std::make_shared<Def>(Def{std::move(name), std::move(build)})) {}

  bool valid() const { return def_ != nullptr; }
  const std::string& name() const;
  const Builder& builder() const { return def_->build; }
  bool operator==(const Prefab& o) const { return def_ == o.def_; }

 private:
  struct Def {
    std::string name;
    Builder build;
  };
  std::shared_ptr<const Def> def_;
};

// Builds the template under `parent` (null: a root of the active scene) at its local origin.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Builds the template at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
