/*
 * Keeps one UiManager reachable per scene through the static instance, and tracks open overlays as
 * a stack whose entries pair the raw pointer with the life flag of the object behind it.
 */
#include "core/ui/ui_manager.h"

void UiController::RegisterWithUiManager() {
  if (UiManager* registry = UiManager::GetInstance()) registry->AttachUIController(this);
}

void UiManager::Awake() {
  if (instance && !instance.Is(this)) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void UiManager::OnOverlayUiEnabled(IOverlayUI* item) {
  if (!item) return;
  auto* object = dynamic_cast<engine::Object*>(item);
  overlayUI.push_back({item, object ? object->lifeFlag() : nullptr});
}

void UiManager::OnOverlayUiDisabled(IOverlayUI* item) {
  if (IsOnTop(item)) overlayUI.pop_back();
}

bool UiManager::IsOnTop(const IOverlayUI* item) const {
  if (overlayUI.empty() || overlayUI.back().item != item) return false;
  // An item that is no engine object has no flag, so the pointer match alone decides.
  const auto& life = overlayUI.back().life;
  return !life || life->alive;
}
