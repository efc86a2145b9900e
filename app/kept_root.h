#pragma once
// The run's kept root: the object that holds the game state holder and the services that must
// live for the whole run. Made once, before the first game scene, and kept across every load.
// The object pool is not among them: the scene the root is made in gets a pool of its own,
// which goes with that scene like every scene's pool.
namespace engine {
class GameObject;
}

namespace app {

struct KeptRootSettings {
  bool debug = false;  // the scene's debug setting; shipped off
};

engine::GameObject* CreateKeptRoot(const KeptRootSettings& settings);

}  // namespace app
