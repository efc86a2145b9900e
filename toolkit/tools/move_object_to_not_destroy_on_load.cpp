#include "toolkit/tools/move_object_to_not_destroy_on_load.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace Tools {

void MoveObjectToNotDestroyOnLoad::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  // Climbs to the topmost ancestor, so the whole hierarchy around this object is kept.
  engine::GameObject* root = gameObject();
  while (root->transform()->parent()) root = root->transform()->parent()->gameObject();
  engine::DontDestroyOnLoad(root);
}

void MoveObjectToNotDestroyOnLoad::OnDestroy() {
  // A rejected duplicate also ends here and must not clear the survivor's reference.
  if (Instance.get() == this) Instance.reset();
}

}  // namespace Tools
