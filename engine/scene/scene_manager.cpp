#include "engine/scene/scene_manager.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

SceneManager& SceneManager::Current() {
  return World::Current().sceneManager();
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
  registry_[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  pending_ = buildIndex;
}

void SceneManager::LoadSceneNow(int buildIndex) {
  // Inside a frame or a build the old scene's objects may still be running: load at the end of
  // the frame instead of freeing them under their callers.
  if (world_.inFrame() || world_.buildDepth_ > 0) {
    Log::Warning(
        "A scene was loaded at once from inside a frame; it loads at the end of the frame");
    LoadScene(buildIndex);
    return;
  }
  pending_ = -1;
  Load(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  if (!HasScene(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  async_ = op;
  return op;
}

Scene& SceneManager::GetActiveScene() {
  return world_.activeScene();
}

void SceneManager::AdvanceAsync() {
  if (!async_) return;
  // Loading is instant here; progress still climbs over a few frames so that progress bars
  // and held activation behave as on a device.
  async_->progress_ = std::min(0.9f, async_->progress_ + 0.3f);
}

void SceneManager::PerformPending() {
  if (async_ && async_->progress_ >= 0.9f && async_->allowSceneActivation) {
    std::shared_ptr<AsyncOperation> op = std::move(async_);
    async_.reset();
    Load(op->buildIndex_);
    op->progress_ = 1;
    op->done_ = true;
    op->completed.Invoke(*op);
  }
  if (pending_ >= 0) {
    int index = pending_;
    pending_ = -1;
    Load(index);
  }
}

void SceneManager::Load(int buildIndex) {
  auto it = registry_.find(buildIndex);
  if (it == registry_.end()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // The old scenes go first, hooks and all, before anything of the new one exists. Objects
  // their destroy hooks make land in those scenes too and go with them.
  for (bool any = true; any;) {
    any = false;
    for (auto& scene : world_.scenes_) {
      scene->loaded_ = false;
      while (!scene->roots_.empty()) {
        world_.Destroy(scene->roots_.back().get());
        any = true;
      }
    }
    world_.FlushDestroyed();
  }
  world_.scenes_.clear();
  world_.scenes_.push_back(std::make_unique<Scene>(it->second.first, buildIndex));
  Scene& scene = *world_.scenes_.front();
  world_.BeginBuild();
  if (it->second.second) it->second.second(scene);
  world_.EndBuild();
  sceneLoaded.Invoke(scene, LoadSceneMode::Single);
  world_.NotifySceneLoaded(scene);
}

}  // namespace engine
