#pragma once
// Scenes own their root objects. The world holds the loaded scenes plus one kept scene for
// objects that survive loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  // Live root objects in order.
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
