#pragma once
// Sends small icons from one interface rectangle to another, one after the other with short
// random real-time gaps, so that a reward or an unlocked item visibly travels to its place.
// Each icon is a toolkit flying object that animates its own flight and removes itself.
#include <functional>
#include <memory>

#include "core/ui/fly_object_type.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

class FlyobjectManager : public engine::Component {
 public:
  // The manager created last (a destroyed one reads as none).
  static FlyobjectManager* GetInstance() { return instance.get(); }

  // Authored: makes one icon under the given parent, an interface object with an Image and a
  // Deshavel::Model::FlyingObject (a builder: templates of the engine have plain transforms).
  using IconTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;
  IconTemplate flyingObjectTemplate;

  // Launches `objectCount` icons from `start` to `target`, each 10-100 ms of real time after the
  // previous; `callbackOnEachItem` runs at each arrival, `completeCallback` one gap after the last
  // launch (before the icons arrive; at once for no icons). The icon shows `optionalSprite`, or
  // the registry's picture of `flyObjectType`. With `flyObjScale` > 0 the icon pops to
  // `flyObjScale` - 0.5 and settles at `flyObjScale`, else 0.7 and 0.5. The returned routine of
  // this manager runs until the launches are over; it ends with the manager.
  engine::RoutineHandle CreateFlyObjects(int objectCount, engine::ui::RectTransform* start,
                                         engine::ui::RectTransform* target,
                                         FlyObjectType flyObjectType,
                                         std::function<void()> callbackOnEachItem,
                                         std::function<void()> completeCallback,
                                         std::shared_ptr<const engine::Sprite> optionalSprite = {},
                                         float flyObjScale = 0);
  // True while the launches of `task` are going on.
  static bool IsRunning(engine::RoutineHandle task);

  void Awake() override;

  static constexpr int kSpawnRadius = 20;
  static constexpr float kMinGap = 0.01f, kMaxGap = 0.1f;

 private:
  engine::Routine Launch(int objectCount, engine::Ref<engine::ui::RectTransform> start,
                         engine::Ref<engine::ui::RectTransform> target, FlyObjectType type,
                         std::function<void()> onEach, std::function<void()> onComplete,
                         std::shared_ptr<const engine::Sprite> sprite, float scale);

  static inline engine::Ref<FlyobjectManager> instance;
};

// A manager with a plain icon template (an image of `iconSize` units) under `parent`, which
// should be a rectangle filling the canvas, so the icons fly above what is under it.
FlyobjectManager* BuildFlyobjectManager(engine::Transform* parent,
                                        engine::Vector2 iconSize = {160, 160});
