/*
 * Takes a skill card through its show, tap and hide. SetAndShow fills the card at once and starts
 * a wait; ShowNow then activates it flat, and GrowContent stretches its parts one after another.
 * The waits and the grow-in run on real time, so they proceed while game time stands still. Hide
 * first drops the pending steps, so that a late one cannot bring the card back. The use count
 * stored by SetAndShow later decides which mark a tap fills.
 */
#include "battle/skills/skill_card_in_game.h"

#include "battle/supply/battle_sounds.h"
#include "core/haptics/vibration_manager.h"
#include "engine/ui/ui_tweens.h"

using engine::Ease;
using engine::Ref;
using engine::Vector3;
namespace Tween = engine::Tween;

namespace {
// Gives null for a missing mark or one without children, which callers take as nothing to fill.
engine::GameObject* MarkFill(engine::Transform* mark) {
  return mark && mark->childCount() > 0 ? mark->GetChild(0)->gameObject() : nullptr;
}
}  // namespace

void SkillCardInGame::SetAndShow(const std::string& iconSprite, const std::string& title,
                                 const std::string& desc, int selectedCount,
                                 int totalSelectableCount, float delayToShow) {
  if (iconImg) iconImg->SetSprite(iconSprite);
  if (titleTxt) titleTxt->SetText(title);
  if (descriptionTxt) descriptionTxt->SetText(desc);
  _selectedCnt = selectedCount;
  SetInteractableStatus(true);

  if (engine::Transform* holder = selectionCountItemsHolderT.get()) {
    // With 5 marks, 3 possible uses and 1 made, marks 0 to 2 are active, mark 0 is filled, and
    // marks 3 and 4 are hidden. Uses beyond the number of children get no mark.
    for (int i = 0; i < holder->childCount(); ++i) {
      engine::Transform* mark = holder->GetChild(i);
      const bool used = i < totalSelectableCount;
      mark->gameObject()->SetActive(used);
      if (!used) continue;
      if (engine::GameObject* fill = MarkFill(mark)) fill->SetActive(i < selectedCount);
    }
  }

  // A second call during the first one's delay would otherwise leave two shows waiting.
  CancelPendingShow();
  Ref<SkillCardInGame> self(this);
  pendingShow_ = Tween::DelayedCall(
      delayToShow,
      [self] {
        if (self) self->ShowNow();
      },
      /*realTime=*/true);
}

void SkillCardInGame::ShowNow() {
  gameObject()->SetActive(true);
  BattleSounds::Play(Sound::SkillCardAppear);
  // Also undoes an animated Hide, which leaves all axes at 0: GrowContent tweens y alone, so x and
  // z must be back at 1 here. The card's own y returns only through its entry in contentHolders.
  transform()->SetLocalScale({1, 0, 1});
  Ref<SkillCardInGame> self(this);
  pendingGrow_ = Tween::DelayedCall(
      0.1f,
      [self] {
        if (self) self->GrowContent();
      },
      /*realTime=*/true);
}

void SkillCardInGame::GrowContent() {
  for (size_t i = 0; i < contentHolders.size(); ++i) {
    engine::ui::RectTransform* holder = contentHolders[i].get();
    if (!holder) continue;
    Vector3 s = holder->localScale();
    holder->SetLocalScale({s.x, 0, s.z});
    // The parts follow each other by 0.12 s: the first starts after 0.2 s, the second after 0.32
    // s, the third after 0.44 s. A null entry is skipped but keeps its place in the timing.
    Tween::ScaleY(holder, 1, 0.2f)
        .SetDelay(0.2f + 0.12f * static_cast<float>(i))
        .SetEase(Ease::OutBack)
        .SetUpdate(true);
  }
}

void SkillCardInGame::CancelPendingShow() {
  pendingShow_.Kill();
  pendingGrow_.Kill();
}

void SkillCardInGame::SetInteractableStatus(bool interactable) {
  if (cardBtn) cardBtn->SetInteractable(interactable);
}

void SkillCardInGame::Hide(bool animate) {
  CancelPendingShow();
  // A grow-in still running would pull y back towards 1 while the card shrinks.
  for (auto& holder : contentHolders)
    if (holder) Tween::Kill(holder.get());
  Tween::Kill(transform());
  // An inactive card, such as one whose show was just cancelled, has nothing to shrink and is
  // settled at once.
  if (!animate || !gameObject()->activeSelf()) {
    gameObject()->SetActive(false);
    return;
  }
  Ref<SkillCardInGame> self(this);
  Tween::Scale(transform(), 0.0f, 0.4f).SetUpdate(true).OnComplete([self] {
    if (self) self->gameObject()->SetActive(false);
  });
}

void SkillCardInGame::OnClickCard() {
  BattleSounds::Play(Sound::CardSelect);
  if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();

  // A tap during the grow-in pulses from the full size.
  for (auto& holder : contentHolders)
    if (holder) Tween::Complete(holder.get());
  engine::Transform* t = transform();
  Tween::Scale(t, 1.1f, 0.4f).SetEase(Ease::OutQuad).SetUpdate(true).OnComplete([t] {
    // Back to size on game time: this completes once the game resumes.
    Tween::Scale(t, 1.0f, 0.3f);
  });

  if (engine::ui::Image* highlight = highlightImg.get()) {
    highlight->gameObject()->SetActive(true);
    highlight->SetAlpha(0);
    Ref<engine::ui::Image> h(highlight);
    engine::ui::UiTween::Fade(highlight, 1, 0.3f).SetUpdate(true).OnComplete([h] {
      if (h) h->gameObject()->SetActive(false);
    });
  }

  // The count of uses made is also the index of the next mark: with 2 made, marks 0 and 1 are
  // filled and this tap fills mark 2. With all marks used, the index falls outside and nothing
  // changes.
  if (engine::Transform* holder = selectionCountItemsHolderT.get())
    if (_selectedCnt >= 0 && _selectedCnt < holder->childCount())
      if (engine::GameObject* fill = MarkFill(holder->GetChild(_selectedCnt)))
        fill->SetActive(true);

  // The event is shared by all cards, so the sibling index is what tells listeners which one was
  // tapped; it holds only while the parent's children keep their order.
  OnCardSelect.Invoke(transform()->GetSiblingIndex());
}
