/*
 * Presents the unlocked troops that have no marker yet, then signals that the showcases are over.
 * The feature showcase calls CheckForUnlockedTroops when its own queue has run out; that fills the
 * queue here, and ShowNext shows one troop or, past the last, goes to Finish. The base popup runs
 * the reveal and close of each entry and comes back to ShowNext after it.
 */
#include "menu/showcase/new_troop_unlocked_popup.h"

#include "core/game_manager.h"
#include "core/ui/ui_tweens.h"
#include "engine/base/log.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_library.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween.h"

using engine::Ease;
using engine::Ref;
namespace Tween = engine::Tween;

void NewTroopUnlockedPopup::ResetLook() {
  // Reveal runs this before each entry as well, which brings back the overlay that OnIconArrived
  // switched off for the entry before.
  ShowcasePopup::ResetLook();
  if (troopName) troopName->transform()->SetLocalScale(engine::Vector3::zero());
  if (bgOverlay) bgOverlay->SetEnabled(true);
}

void NewTroopUnlockedPopup::CheckForUnlockedTroops() {
  ResetLook();
  currentTroopIndex_ = 0;
  unlockedTroops_.clear();
  if (!deckRectTransform) deckRectTransform = FindTargetRect(deckTargetName);
  if (GameManager* gm = GameManager::GetInstance()) {
    for (const TroopDataSO& troop : gm->AllHeroData()) {
      // The two starting troops are never presented.
      if (troop.TroopId() < 2 || !troop.IsTroopUnlocked()) continue;
      if (engine::PreferenceStore::HasKey(alreadyShowedHash + std::to_string(troop.TroopId())))
        continue;
      // The queue points at the list's own elements, so the hero list must stay in place while the
      // showcase runs.
      unlockedTroops_.push_back(&troop);
    }
  }
  if (!unlockedTroops_.empty()) SetView(true, 0.2f, 0.3f, 1);
  ShowNext();
}

void NewTroopUnlockedPopup::ShowNext() {
  if (currentTroopIndex_ >= static_cast<int>(unlockedTroops_.size())) {
    SetShowing(false);
    Finish();
    return;
  }
  const TroopDataSO* troop = unlockedTroops_[currentTroopIndex_];
  SetShowing(true);
  const int id = troop->TroopId();
  currentTroopImage = nullptr;
  // The identifier is the index, so troop 5 needs at least six slots. An empty slot is accepted
  // without a warning and leaves the entry without a picture.
  if (id >= 0 && id < static_cast<int>(troopImages.size())) {
    currentTroopImage = troopImages[id];
  } else {
    engine::Log::Warning("No showcase picture for troop " + std::to_string(id) +
                         "; it is shown without one");
  }
  if (lockedImage) lockedImage->SetSprite(troop->TroopImg(false));
  if (troopName) troopName->SetText(TitleText(troop->TroopName()));
  Reveal();
}

void NewTroopUnlockedPopup::RevealPicture(std::function<void()> onShown) {
  // Every picture is switched off first, so the previous troop's can't remain beside the current
  // one.
  for (const auto& image : troopImages)
    if (image) image->SetActive(false);
  if (troopName) Tween::Scale(troopName->transform(), 1, kPopTime).SetEase(Ease::OutBack);
  if (currentTroopImage) {
    currentTroopImage->SetActive(true);
    if (auto* animator = currentTroopImage->GetComponent<engine::Animator>())
      animator->CrossFade("Idle", 0.1f);
  }
  // Without a holder there is no tween to report the end, so onShown is called directly.
  if (!troopImageHolder) {
    if (onShown) onShown();
    return;
  }
  Tween::Scale(troopImageHolder.get(), 1, kPopTime)
      .SetEase(Ease::OutBack)
      .OnComplete(std::move(onShown));
}

void NewTroopUnlockedPopup::MarkCurrentShown() {
  if (currentTroopIndex_ < static_cast<int>(unlockedTroops_.size())) {
    engine::PreferenceStore::SetInt(
        alreadyShowedHash + std::to_string(unlockedTroops_[currentTroopIndex_]->TroopId()), 1);
  }
  ++currentTroopIndex_;
  if (troopName) troopName->transform()->SetLocalScale(engine::Vector3::zero());
}

std::shared_ptr<const engine::Sprite> NewTroopUnlockedPopup::FlySprite() const {
  if (currentTroopIndex_ >= static_cast<int>(unlockedTroops_.size())) return nullptr;
  return engine::SpriteLibrary::Shared().Get(unlockedTroops_[currentTroopIndex_]->TroopImg(false));
}

void NewTroopUnlockedPopup::OnIconArrived() {
  // Reached only from the base's arrival callback, so an entry with no target or no flyer skips
  // this step.
  if (bgOverlay) bgOverlay->SetEnabled(false);
  if (darkBg) ui_tweens::Fade(darkBg.get(), 0, 0.15f);
}

void NewTroopUnlockedPopup::Finish() {
  if (finishScheduled_) return;  // once per menu load
  finishScheduled_ = true;
  // The signal waits on the real clock, while the popup is told to close at once.
  Invoke(
      "finish", kFinishDelay, [] { OnShowcaseFinished.Invoke(); }, engine::Clock::Real);
  SetView(false, 0.2f, 0.3f, 1);
}
