#pragma once
// Scenes by build index, each made by a builder. Loading replaces every loaded scene except the
// kept one (single mode); it happens at the end of the frame in which it was asked for, or over
// a few frames for an asynchronous load whose activation may be held.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/event/event.h"

namespace engine {

class Scene;
class World;

enum class LoadSceneMode { Single };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false, loading stops at progress 0.9 and the scene is not switched.
  bool allowSceneActivation = true;
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  explicit SceneManager(World& world) : world_(world) {}

  static SceneManager& Current();

  void RegisterScene(int buildIndex, std::string name, Builder builder);
  bool HasScene(int buildIndex) const { return registry_.count(buildIndex) != 0; }
  int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }

  // Asks for a single-mode load at the end of this frame.
  void LoadScene(int buildIndex);
  // Loads right now (outside the frame's passes: start-up and tests).
  void LoadSceneNow(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene& GetActiveScene();
  // After the new scene's creation hooks, before its starts.
  Event<Scene&, LoadSceneMode> sceneLoaded;

  // Called by the world's frame.
  void AdvanceAsync();
  void PerformPending();

 private:
  void Load(int buildIndex);
  World& world_;
  std::map<int, std::pair<std::string, Builder>> registry_;
  int pending_ = -1;
  std::shared_ptr<AsyncOperation> async_;
};

}  // namespace engine
