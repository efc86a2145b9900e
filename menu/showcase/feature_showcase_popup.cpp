/*
 * Queues the due features once at start and then walks that queue one entry at a time. Start fills
 * unlockedFeatures_, ShowNext reveals the entry at currentFeatureIndex_, and MarkCurrentShown
 * stores its marker and moves the index on. Once the index passes the end, control goes to the
 * troop showcase. LoadShowcaseContent works apart from the popup and turns a JSON file into the
 * entry list.
 */
#include "menu/showcase/feature_showcase_popup.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"
#include "engine/render/sprite_library.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween.h"

namespace Tween = engine::Tween;

void FeatureShowcasePopup::Start() {
  ResetLook();
  currentFeatureIndex_ = 0;
  unlockedFeatures_.clear();
  GameManager* gm = GameManager::GetInstance();
  // Without a game manager the world counts as 0 and the tutorial as unfinished.
  const int world = gm ? gm->GetPlayerData().currentWorldId : 0;
  const bool tutorialDone = gm && gm->IsGameplayTutorialFinished();
  for (FeatureShowcaseData& entry : featureShowcaseData) {
    if (entry.unlockWorldId > world) continue;
    // Only the key's presence counts, not its value; feature 3 is looked up as
    // "alreadyShowedFeature 3".
    if (engine::PreferenceStore::HasKey(alreadyShowedHash + std::to_string(entry.featureId)))
      continue;
    if (entry.featureId == 0 && !tutorialDone) continue;
    // Resolved before the copy below, because FlyTarget reads the rectangle from the queued copy.
    if (!entry.featureRectForAnimation)
      entry.featureRectForAnimation = FindTargetRect(entry.flyTargetName);
    unlockedFeatures_.push_back(entry);
  }
  // With an empty queue the view is not opened, yet ShowNext still runs, since it is what starts
  // the troop showcase.
  if (!unlockedFeatures_.empty()) SetView(true, 0.2f, 0.3f, 0.99f);
  ShowNext();
}

// With two queued entries, indexes 0 and 1 are revealed and index 2 takes the hand-over branch.
void FeatureShowcasePopup::ShowNext() {
  if (currentFeatureIndex_ < static_cast<int>(unlockedFeatures_.size())) {
    const FeatureShowcaseData& entry = unlockedFeatures_[currentFeatureIndex_];
    SetShowing(true);
    if (featureImage) featureImage->SetSprite(entry.image);
    if (lockedImage) lockedImage->SetSprite(entry.image);
    if (featureName) featureName->SetText(TitleText(entry.featureName));
    Reveal();
    return;
  }
  SetShowing(false);
  if (newTroopUnlockedPopup) {
    newTroopUnlockedPopup->CheckForUnlockedTroops();
  } else {
    engine::Log::Error("The feature showcase has no troop showcase to start");
  }
  SetView(false, 0.2f, 0.3f, 1);
}

engine::ui::RectTransform* FeatureShowcasePopup::PictureRect() const {
  return featureImage ? engine::ui::GetRectTransform(featureImage.get()) : nullptr;
}

void FeatureShowcasePopup::RevealPicture(std::function<void()> onShown) {
  if (!featureImage) {
    // The callback runs even without an image, so whatever waits for the picture still happens.
    if (onShown) onShown();
    return;
  }
  Tween::Scale(featureImage->transform(), 1, kPopTime)
      .SetEase(engine::Ease::OutBack)
      .OnComplete(std::move(onShown));
}

// FlyTarget and FlySprite read the same index, so after this call they describe the next entry;
// fetch both for the current one beforehand.
void FeatureShowcasePopup::MarkCurrentShown() {
  if (currentFeatureIndex_ < static_cast<int>(unlockedFeatures_.size())) {
    engine::PreferenceStore::SetInt(
        alreadyShowedHash + std::to_string(unlockedFeatures_[currentFeatureIndex_].featureId), 1);
  }
  ++currentFeatureIndex_;
}

engine::ui::RectTransform* FeatureShowcasePopup::FlyTarget() const {
  if (currentFeatureIndex_ >= static_cast<int>(unlockedFeatures_.size())) return nullptr;
  return unlockedFeatures_[currentFeatureIndex_].featureRectForAnimation.get();
}

std::shared_ptr<const engine::Sprite> FeatureShowcasePopup::FlySprite() const {
  if (currentFeatureIndex_ >= static_cast<int>(unlockedFeatures_.size())) return nullptr;
  return engine::SpriteLibrary::Shared().Get(unlockedFeatures_[currentFeatureIndex_].image);
}

// Never fails outright: an unreadable file or a missing list is logged and gives empty content.
ShowcaseContent LoadShowcaseContent(const std::string& path) {
  ShowcaseContent content;
  std::string unreadable;
  const std::optional<nlohmann::json> loaded = engine::content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; no features are presented");
    return content;
  }
  const nlohmann::json& doc = *loaded;
  if (!doc.is_object() || !doc.contains("features") || !doc["features"].is_array()) {
    engine::Log::Error(path + ": field 'features' is missing or not a list");
    return content;
  }
  if (doc.contains("troopFlyTarget") && doc["troopFlyTarget"].is_string())
    content.troopFlyTargetName = doc["troopFlyTarget"].get<std::string>();
  const nlohmann::json& list = doc["features"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "features[" + std::to_string(i) + "]";
    // The try block sits inside the loop so that a bad field costs only its own entry: if the
    // second of three is faulty, the first and third are kept in order.
    try {
      engine::content::Reader r(list[i], where);
      FeatureShowcaseData entry;
      entry.unlockWorldId = r.RequiredInteger("unlockWorldId");
      entry.featureId = r.RequiredInteger("featureId");
      entry.featureName = r.RequiredText("featureName");
      entry.image = r.RequiredText("image");
      entry.flyTargetName = r.RequiredText("flyTarget", /*allowEmpty=*/true);
      content.features.push_back(std::move(entry));
    } catch (const engine::content::FieldError& e) {
      engine::Log::Error(engine::content::Describe(path, e) + "; left out");
    }
  }
  return content;
}
