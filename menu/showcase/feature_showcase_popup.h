#pragma once
// The feature showcase: every authored feature that the player's world has reached and that has
// not been presented yet, in list order. When it has run out it starts the troop showcase.
#include <string>
#include <vector>

#include "engine/ui/ui_text.h"
#include "menu/showcase/new_troop_unlocked_popup.h"
#include "menu/showcase/showcase_popup.h"

// One feature entry (authored).
struct FeatureShowcaseData {
  int unlockWorldId = 0;  // due once the saved current world is at least this
  int featureId = 0;      // 0 also waits for the gameplay tutorial
  std::string featureName;
  std::string image;  // sprite name
  // Where the image flies to; unset: nothing flies.
  engine::Ref<engine::ui::RectTransform> featureRectForAnimation;
  // The object whose rectangle becomes the target at the start, when none was given.
  std::string flyTargetName;
};

class FeatureShowcasePopup : public ShowcasePopup {
 public:
  // Features keep markers of their own, so presenting a feature never hides a troop.
  static inline const std::string alreadyShowedHash = "alreadyShowedFeature ";

  // ---- authored ----
  engine::Ref<engine::ui::Image> featureImage;
  engine::Ref<engine::ui::Text> featureName;
  engine::Ref<NewTroopUnlockedPopup> newTroopUnlockedPopup;
  std::vector<FeatureShowcaseData> featureShowcaseData;

  // Once per menu load: collects the due features and shows the first.
  void Start() override;

  const std::vector<FeatureShowcaseData>& unlockedFeatures() const { return unlockedFeatures_; }
  int currentFeatureIndex() const { return currentFeatureIndex_; }

 protected:
  engine::ui::RectTransform* PictureRect() const override;
  void RevealPicture(std::function<void()> onShown) override;
  void MarkCurrentShown() override;
  engine::ui::RectTransform* FlyTarget() const override;
  std::shared_ptr<const engine::Sprite> FlySprite() const override;
  void ShowNext() override;
  float DarkOpacity() const override { return 0.99f; }

 private:
  int currentFeatureIndex_ = 0;
  std::vector<FeatureShowcaseData> unlockedFeatures_;
};

// The authored feature list and the troop showcase's target, from content/menu/showcases.json.
struct ShowcaseContent {
  std::vector<FeatureShowcaseData> features;
  std::string troopFlyTargetName;
};
ShowcaseContent LoadShowcaseContent(const std::string& path);
