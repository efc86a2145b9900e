/*
 * Launches a run of icons from a coroutine: for each one, Launch calls the template, places the
 * icon near the start rectangle, gives it a picture, hands it to its FlyingObject and waits a
 * random gap. Launching and flying are separate, so the coroutine can end while icons are still in
 * the air. BuildFlyobjectManager supplies a template with the Image and FlyingObject that Launch
 * looks for.
 */
#include "core/ui/flyobject_manager.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/ui/ui_builders.h"
#include "core/ui/ui_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/ui/ui_image.h"
#include "toolkit/tools/flying_object.h"

using Deshavel::Model::FlyingObject;
using engine::Ref;
using engine::ui::RectTransform;

// The arrival sound goes through a static setter, so it belongs to the FlyingObject class and not
// to one manager.
void FlyobjectManager::Awake() {
  instance = this;
  FlyingObject::SetArrivalSound([] { AudioManager::CallPlaySFX(Sound::ButtonClick); });
}

bool FlyobjectManager::IsRunning(engine::RoutineHandle task) {
  engine::RoutineScheduler* scheduler = engine::RoutineScheduler::Current();
  return task && scheduler && scheduler->IsRunning(task);
}

engine::RoutineHandle FlyobjectManager::CreateFlyObjects(
    int objectCount, RectTransform* start, RectTransform* target, FlyObjectType flyObjectType,
    std::function<void()> callbackOnEachItem, std::function<void()> completeCallback,
    std::shared_ptr<const engine::Sprite> optionalSprite, float flyObjScale) {
  return StartCoroutine(Launch(objectCount, start, target, flyObjectType,
                               std::move(callbackOnEachItem), std::move(completeCallback),
                               std::move(optionalSprite), flyObjScale));
}

// The rectangles are held as Refs because the coroutine lives across waits during which their page
// may be destroyed. An early co_return skips onComplete, so a caller that must notice an aborted
// run has to poll IsRunning.
engine::Routine FlyobjectManager::Launch(int objectCount, Ref<RectTransform> start,
                                         Ref<RectTransform> target, FlyObjectType type,
                                         std::function<void()> onEach,
                                         std::function<void()> onComplete,
                                         std::shared_ptr<const engine::Sprite> sprite,
                                         float scale) {
  for (int i = 0; i < objectCount; ++i) {
    if (!start || !target) co_return;  // the rectangles went away with their page
    engine::GameObject* icon = flyingObjectTemplate ? flyingObjectTemplate(transform()) : nullptr;
    if (!icon) {
      engine::Log::Error("FlyobjectManager " + name() + " has no icon template");
      co_return;
    }
    icon->transform()->SetPosition(start->position());
    icon->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (scale > 0) icon->transform()->SetLocalScale({scale, scale, scale});
    if (auto* image = icon->GetComponent<engine::ui::Image>()) {
      if (sprite) {
        image->SetSprite(sprite);
      } else {
        UiManager* registry = UiManager::GetInstance();
        image->SetSprite(registry ? registry->GetFlyObjectIcon(type) : nullptr);
      }
    }
    // The world position was set above, so the anchored position read here is the start point as
    // seen from the icon's parent. The random offset is added to that, which keeps the icons from
    // stacking on one spot.
    if (auto* rect = engine::ui::GetRectTransform(icon)) {
      engine::Vector2 at = rect->anchoredPosition();
      at.x += static_cast<float>(engine::Random::Range(-kSpawnRadius, kSpawnRadius));
      at.y += static_cast<float>(engine::Random::Range(-kSpawnRadius, kSpawnRadius));
      rect->SetAnchoredPosition3D({at.x, at.y, 0});
    }
    auto* flying = icon->GetComponent<FlyingObject>();
    if (!flying) {
      engine::Log::Error("The fly icon of " + name() + " has no FlyingObject");
      engine::Destroy(icon);
      co_return;
    }
    // A scale of 1.2 passes 0.7 and 1.2. The target's position is read at each launch, so later
    // icons aim at where it has moved to.
    if (scale > 0) {
      flying->Fly(target->position(), onEach, scale - 0.5f, scale);
    } else {
      flying->Fly(target->position(), onEach, 0.7f, 0.5f);
    }
    const float gap = engine::Random::Range(kMinGap, kMaxGap);
    // Cuts the gap to whole milliseconds: 0.0567 s gives 56.7, then 56, then 0.056 s.
    co_await engine::WaitForSecondsRealtime(std::trunc(gap * 1000) / 1000);
  }
  if (onComplete) onComplete();
}

FlyobjectManager* BuildFlyobjectManager(engine::Transform* parent, engine::Vector2 iconSize) {
  RectTransform* holder = MakeStretchedRect("FlyobjectManager", parent);
  auto* manager = holder->gameObject()->AddComponent<FlyobjectManager>();
  manager->flyingObjectTemplate = [iconSize](engine::Transform* under) {
    RectTransform* rect = MakeAnchoredRect("FlyIcon", under, {0, 0}, iconSize);
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    // Icons cross other controls in flight; as raycast targets they would catch the clicks meant
    // for those.
    image->raycastTarget = false;
    image->preserveAspect = true;
    rect->gameObject()->AddComponent<FlyingObject>();
    return rect->gameObject();
  };
  return manager;
}
