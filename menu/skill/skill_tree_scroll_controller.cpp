/*
 * Lays out the column of skill cards, scrolls it, fills the upgrade panel and plays the sequence
 * after a purchase. SetView builds the whole page from the saved progress, and SetSkillData shows
 * one node in the panel. OnSkillTreeUpgrade applies a bought node to the station record and starts
 * a chain of delayed steps that ends with the next card becoming available. Cards and progress
 * count from 1, and currentSkillNum may reach one past the last node, which means that everything
 * is bought. The delayed steps hold Refs, because the page can disappear while they wait.
 */
#include "menu/skill/skill_tree_scroll_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_tweens.h"
#include "menu/skill/skill_view.h"

namespace Tween = engine::Tween;
namespace UiTween = engine::ui::UiTween;

// The valid range is 1 to N + 1, the top value meaning all bought. With 40 nodes, 45 becomes 41
// and 0 becomes 1. An empty tree allows only 1, which already counts as all bought.
int ClampSkillProgress(int progress, int nodeCount) {
  const int clamped = std::clamp(progress, 1, std::max(1, nodeCount + 1));
  if (clamped != progress)
    engine::Log::Warning("Skill tree: saved progress " + std::to_string(progress) +
                         " is outside 1.." + std::to_string(nodeCount + 1) + "; showing " +
                         std::to_string(clamped));
  return clamped;
}

namespace {

// Returns a copy, so changes to it reach the game only through UpdateAmmoStationSavedData. Without
// a GameManager a default record is used.
AmmoStationSavedData Record() {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetAmmoStationSavedData() : AmmoStationSavedData{};
}

}  // namespace

// Null when the object has a plain transform; SetView then parents the cards to that transform
// directly.
void SkillTreeScrollController::Awake() {
  selfRect = dynamic_cast<engine::ui::RectTransform*>(transform());
}

// The node list, the card template and the measures must be in place before this runs, since
// SetView builds the cards at once.
void SkillTreeScrollController::Start() {
  GameManager* gm = GameManager::GetInstance();
  const int p = gm ? gm->GetSkillTreeSavedData().GetSkillTreeProgress(skillTreeType) : 1;
  currentSkillNum = p;
  SetView(p);
}

// The column grows upward from the content's bottom edge: with h the cell height, s the
// spacing, B and T the paddings and N cells, the content is B + T + N h + (N - 1) s tall and
// card k stands at B + (k - 1)(h + s). Showing node k puts its card h/2 + s above the view's
// bottom edge.
float SkillTreeScrollController::ContentHeight() const {
  const float n = static_cast<float>(maxCount);
  // With h 190, s 36, B 220, T 120 and 40 cells this is 340 + 7600 + 1404 = 9344. The max keeps an
  // empty column from subtracting one spacing.
  return bottomPadding + topPadding + n * cellHeight + std::max(0.0f, n - 1) * spacing;
}

// With the same measures, card 1 gives 36 + 95 - 220 = -89 and each further card 226 less, so card
// 2 gives -315. More negative means the content has moved further down.
float SkillTreeScrollController::FocusPosition(int k) const {
  return spacing + cellHeight / 2 - bottomPadding -
         static_cast<float>(k - 1) * (cellHeight + spacing);
}

// Keeps the content's top edge at least h/2 + T + 3 (h + s) above the view's bottom edge, the
// height of the view: only the last two cells lie below it.
float SkillTreeScrollController::LowestFocusPosition() const {
  // In the same example this is 893 - 9344 = -8451, exactly the focus position of card 38. Cards
  // 39 and 40 fall below it and cause no scroll.
  return cellHeight / 2 + topPadding + 3 * cellHeight + 3 * spacing - ContentHeight();
}

// The height of card k's centre as a share of the content, so the bar ends level with the card. In
// the 40-cell example card 20 gives 4609 / 9344, about 0.49.
float SkillTreeScrollController::ProgressFill(int k) const {
  const float h = ContentHeight();
  if (!(h > 0)) return 0;
  return (cellHeight / 2 + bottomPadding + static_cast<float>(k - 1) * (cellHeight + spacing)) / h;
}

SkillCard* SkillTreeScrollController::CardAt(int k) const {
  if (k < 1 || k > static_cast<int>(skillCardList.size())) return nullptr;
  return skillCardList[static_cast<size_t>(k - 1)].get();
}

void SkillTreeScrollController::SetView(int levelId) {
  const int n = NodeCount();
  if (maxCount != n) {
    engine::Log::Warning("Skill tree: sized for " + std::to_string(maxCount) + " cells but has " +
                         std::to_string(n) + " nodes; sizing for the nodes");
    // ContentHeight reads maxCount, so it has to match the node count before any measure is taken.
    maxCount = n;
  }
  const int p = ClampSkillProgress(levelId, n);
  currentSkillNum = p;
  // The cards are rebuilt from nothing on each call, so Refs to the old ones must not be relied on
  // afterwards.
  for (const auto& card : skillCardList)
    if (card) engine::Destroy(card->gameObject());
  skillCardList.clear();
  maxHeight = ContentHeight();
  if (contentRect) {
    contentRect->SetSizeDelta({contentRect->sizeDelta().x, maxHeight});
    contentRect->SetAnchoredPosition({0, 0});
  }
  currentMax = n - 1;
  engine::Transform* parent = selfRect ? selfRect->transform() : transform();
  for (int k = 1; k <= n; ++k) {
    const SkillTreeData& node = skillTreeData.skillAttributes[static_cast<size_t>(k - 1)];
    engine::GameObject* go = engine::Instantiate(skillCardTemplate, parent);
    auto* card = go ? go->GetComponent<SkillCard>() : nullptr;
    if (!card) {
      engine::Log::Error("Skill tree: the card template has no SkillCard");
      if (go) engine::Destroy(go);
      continue;
    }
    go->SetName("SkillCard_" + std::to_string(k));
    const std::string icon = skillView ? skillView->GetSkillAttributeSprite(node.skillType) : "";
    // The level lookup is zero-based, hence k - 1. Cards below p are bought and card p is next;
    // when p is N + 1 no card is marked as next.
    card->SetInfo(k, skillTreeData.GetAttributeBasedLevelFromIndex(node.skillType, k - 1),
                  skillTreeType, node.skillType, icon, k < p, k == p, p, this);
    skillCardList.emplace_back(card);
    // The content's origin is its bottom centre: the column grows upward from there.
    go->transform()->SetLocalPosition(
        {0, bottomPadding + static_cast<float>(k - 1) * (cellHeight + spacing), 0});
  }
  // Once every node is bought the column rests on the last one, with the bar full.
  const int focus = std::min(p, std::max(1, n));
  if (contentRect) contentRect->SetAnchoredPosition({0, FocusPosition(focus)});
  if (progressBar) progressBar->SetFillAmount(p > n ? 1.0f : ProgressFill(p));
  if (p > n) {
    if (skillView) skillView->ShowAllBought();
    // The last node fills the panel, but currentSkillNum is n + 1, so the panel is told that this
    // node is not the one to buy. With an empty tree the index is 0 and the call does nothing.
    SetSkillData(n);
  } else {
    SetSkillData(p);
  }
}

void SkillTreeScrollController::SetSkillData(int skillIndex) {
  if (skillIndex < 1 || skillIndex > NodeCount() || !skillView) return;
  const SkillTreeData& node = skillTreeData.skillAttributes[static_cast<size_t>(skillIndex - 1)];
  // `current` is the value before this node and `next` the value with it. Both come from the base
  // and the node list, so tapping a card far ahead shows what it would give once all before it are
  // bought.
  const float current = skillTreeData.GetAttibuteValueFromIndex(node.skillType, skillTreeType,
                                                                skillIndex - 1, Record());
  const float next = current + node.skillValue;
  skillView->SetSkillUpgradePanel(
      node.skillType, skillTreeType, SkillTreeDataSO::GetSkillTitle(node.skillType),
      SkillView::DisplayNumber(node.skillType, current), next, node.tokenCost,
      skillIndex == currentSkillNum, CardAt(skillIndex));
}

// Expects the saved progress to have moved on already, since it is read back here; only without a
// GameManager does the code add the step itself.
void SkillTreeScrollController::OnSkillTreeUpgrade(SkillCard* skillCard) {
  if (!skillCard) return;
  // The return to the bought card takes 0.15 s, less than the 0.25 s wait in PlayPurchaseFeedback,
  // so the column is at rest when the sparks appear.
  ResetToCell(skillCard->SkillIndex());
  GameManager* gm = GameManager::GetInstance();
  currentSkillNum = ClampSkillProgress(
      gm ? gm->GetSkillTreeSavedData().GetSkillTreeProgress(skillTreeType) : currentSkillNum + 1,
      NodeCount());
  if (gm) {
    AmmoStationSavedData record = gm->GetAmmoStationSavedData();
    const int bought = skillCard->SkillIndex() - 1;  // the node just bought
    if (skillTreeType == SKILL_TREE_TYPE::AMMO_STATION && bought >= 0 && bought < NodeCount()) {
      // Adds the node's value to the field on a copy of the record, saved just below. Each call
      // adds it again, so this must run exactly once per purchase.
      if (float* field = RecordFieldOf(skillCard->SkillType(), record))
        *field += skillTreeData.skillAttributes[static_cast<size_t>(bought)].skillValue;
    }
    gm->UpdateAmmoStationSavedData(record);
  }
  PlayPurchaseFeedback(skillCard);
}

// The steps run in order: 0.25 s wait, vibration, sparks and the bought animation, a wait for the
// sparks' duration, then the bar fill and scroll, and last the next card's animation and panel
// data.
void SkillTreeScrollController::PlayPurchaseFeedback(SkillCard* skillCard) {
  engine::Ref<SkillTreeScrollController> self(this);
  engine::Ref<SkillCard> card(skillCard);
  Tween::DelayedCall(
      0.25f,
      [self, card] {
        if (!self) return;
        if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
        // Stays 0 when there is no particle system, so the following steps are not held up.
        float particleTime = 0;
        if (engine::UiParticles* particle = self->upgradeParticle.get()) {
          if (card)
            particle->transform()->SetPosition(card->transform()->position() +
                                               engine::Vector3{0, 0.5f, 0});
          particle->Play(36);
          particleTime = particle->duration;
        }
        if (card) card->OnSkillUpgrade();
        Tween::DelayedCall(
            particleTime,
            [self] {
              if (!self) return;
              const int next = self->currentSkillNum;
              const int n = self->NodeCount();
              if (self->progressBar)
                UiTween::FillAmount(self->progressBar.get(),
                                    next > n ? 1.0f : self->ProgressFill(next), 0.5f);
              // The next card is lit only when the scroll has ended, so its animation plays in
              // view. After the last purchase the target lies below the lowest position, and the
              // callback runs at once.
              self->ScrollToTargetCell(next, [self, next, n] {
                if (!self) return;
                if (next <= n) {
                  if (SkillCard* c = self->CardAt(next)) c->SetUpgradable(next);
                  self->SetSkillData(next);
                } else if (self->skillView) {
                  self->skillView->ShowAllBought();
                }
              });
            },
            true)
            .SetTarget(self.get());
      },
      true)
      .SetTarget(this);
}

// Common end of a scroll, moved or not: dragging comes back and the view is told before the
// callback runs.
void SkillTreeScrollController::EndScroll(const std::function<void()>& callBack) {
  if (scrollRect) scrollRect->vertical = true;
  if (skillView) skillView->OnScrollEnded();
  if (callBack) callBack();
}

void SkillTreeScrollController::ScrollToTargetCell(int focusCellIndex,
                                                   std::function<void()> callBack) {
  // Dragging is locked during the tween so that a finger cannot pull against it; EndScroll unlocks
  // it.
  if (scrollRect) scrollRect->vertical = false;
  const float y = FocusPosition(focusCellIndex);
  // A target too far down is not an error: the column stays put and the callback still runs, which
  // the purchase chain depends on.
  if (y < LowestFocusPosition() || !contentRect) {
    EndScroll(callBack);
    return;
  }
  Tween::Kill(contentRect.get());
  engine::Ref<SkillTreeScrollController> self(this);
  // The limit of 0 keeps the content's bottom edge from rising above its resting place. With no
  // bottom padding card 1 would ask for 36 + 95 = 131 and gets 0.
  UiTween::AnchorPosY(contentRect.get(), std::min(y, 0.0f), 0.5f).OnComplete([self, callBack] {
    if (self) self->EndScroll(callBack);
  });
}

void SkillTreeScrollController::ResetToCell(int focusCellIndex) {
  if (scrollRect) scrollRect->vertical = false;
  if (!contentRect) return;
  const float y = FocusPosition(focusCellIndex);
  // Already at the card within 0.01, so no tween is needed and dragging is given back at once.
  if (std::fabs(y - contentRect->anchoredPosition().y) < 0.01f) {
    if (scrollRect) scrollRect->vertical = true;
    return;
  }
  Tween::Kill(contentRect.get());
  // Leftover scroll speed would otherwise keep moving the content against the tween. Dragging
  // stays locked after it; in the purchase sequence EndScroll releases it.
  if (scrollRect) scrollRect->StopMovement();
  UiTween::AnchorPosY(contentRect.get(), std::min(y, 0.0f), 0.15f);
}

void SkillTreeScrollController::ScrollToNextCell(std::function<void()> callBack) {
  if (scrollRect) scrollRect->vertical = false;
  if (!contentRect) return;
  // Steps one cell from where the column stands now, not from a card's focus position: from -89 to
  // -315 with the measures above. A step past the lowest position is not taken, but the callback
  // still runs.
  const float target = contentRect->anchoredPosition().y - (cellHeight + spacing);
  if (target < LowestFocusPosition()) {
    if (callBack) callBack();
    return;
  }
  Tween::Kill(contentRect.get());
  engine::Ref<SkillTreeScrollController> self(this);
  UiTween::AnchorPosY(contentRect.get(), target, 0.5f).OnComplete([self, callBack] {
    if (!self) return;
    if (self->scrollRect) self->scrollRect->vertical = true;
    if (callBack) callBack();
  });
}
