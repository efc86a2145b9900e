#pragma once
// The scene's user-interface registry: its UI root and the stack of open overlays. One per
// scene; a second one in the same scene destroys its object.
#include <vector>

#include "core/ui/fly_object_type.h"
#include "core/ui/overlay_ui.h"
#include "core/ui/ui_controller.h"
#include "engine/base/life_flag.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"

class UiManager : public engine::Component {
 public:
  // The live registry of the current scene, or null (a scene without one, such as loading).
  static UiManager* GetInstance() { return instance.get(); }

  UiController* GetUiController() const { return uiController.get(); }
  void AttachUIController(UiController* controller) { uiController = controller; }

  // Push; and pop only when `item` is on top (otherwise, and on an empty stack, nothing).
  void OnOverlayUiEnabled(IOverlayUI* item);
  void OnOverlayUiDisabled(IOverlayUI* item);
  bool IsOverlayUiActive() const { return !overlayUI.empty(); }
  int overlayCount() const { return static_cast<int>(overlayUI.size()); }
  bool IsOnTop(const IOverlayUI* item) const;

  // No kind has an icon of its own: callers that want a picture pass one.
  std::shared_ptr<const engine::Sprite> GetFlyObjectIcon(FlyObjectType rewardType) const {
    return nullptr;
  }
  // Kept for the top bar; the counters follow the currency events instead.
  void UpdateTopHudCoins() {}

  void Awake() override;

 private:
  struct Entry {
    IOverlayUI* item;
    engine::LifeFlagPtr life;  // the item's object, when it is one (a stale top never matches)
  };

  static inline engine::Ref<UiManager> instance;
  std::vector<Entry> overlayUI;
  engine::Ref<UiController> uiController;
};
