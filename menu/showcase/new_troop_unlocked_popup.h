#pragma once
// The troop showcase: each unlocked troop from the third on that has not been presented yet, in
// catalogue order; its picture flies to the deck tab. When it has finished, whether or not
// anything was shown, OnShowcaseFinished is raised 0.25 s later, once per menu load.
#include <string>
#include <vector>

#include "core/troops/troop_data_so.h"
#include "engine/event/event.h"
#include "engine/ui/ui_text.h"
#include "menu/showcase/showcase_popup.h"

class NewTroopUnlockedPopup : public ShowcasePopup {
 public:
  // The marker of a shown troop is this prefix and the troop's identifier.
  static inline const std::string alreadyShowedHash = "alreadyShowed ";
  static constexpr float kFinishDelay = 0.25f;  // real time

  // The menu's signal that its tutorials may start.
  static inline engine::Event<> OnShowcaseFinished;

  // ---- authored ----
  engine::Ref<engine::ui::RectTransform> troopImageHolder;
  // Indexed by troop identifier; a troop without a picture here is shown without one.
  std::vector<engine::Ref<engine::GameObject>> troopImages;
  engine::Ref<engine::ui::Image> bgOverlay;
  engine::Ref<engine::ui::Text> troopName;
  engine::Ref<engine::ui::RectTransform> deckRectTransform;  // the deck tab; may be unset
  // The object whose rectangle becomes deckRectTransform when that is unset.
  std::string deckTargetName;

  // Resets the look and starts the troop showcase.
  void CheckForUnlockedTroops();

  const std::vector<const TroopDataSO*>& unlockedTroops() const { return unlockedTroops_; }
  int currentTroopIndex() const { return currentTroopIndex_; }

 protected:
  engine::ui::RectTransform* PictureRect() const override { return troopImageHolder.get(); }
  void ResetLook() override;
  void RevealPicture(std::function<void()> onShown) override;
  void MarkCurrentShown() override;
  engine::ui::RectTransform* FlyTarget() const override { return deckRectTransform.get(); }
  std::shared_ptr<const engine::Sprite> FlySprite() const override;
  void OnIconArrived() override;
  void ShowNext() override;
  float DarkOpacity() const override { return 1; }

 private:
  void Finish();

  int currentTroopIndex_ = 0;
  engine::Ref<engine::GameObject> currentTroopImage;
  std::vector<const TroopDataSO*> unlockedTroops_;
  bool finishScheduled_ = false;
};
