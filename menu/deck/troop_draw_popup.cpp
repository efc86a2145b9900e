/*
 * Shows drawn troops as cards, one every 0.3 s, and then lets the player close the popup with the
 * claim button. OnUIEnabled clears what the last opening left and has to run before
 * OnPopupEnabled, because it would stop the reveal routine that the latter starts. That routine
 * fills allCards and enables the button; a press schedules the delayed close, which empties the
 * draw data and the cards.
 */
#include "menu/deck/troop_draw_popup.h"

#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "menu/deck/deck_sounds.h"

void TroopDrawCard::SetTroopData(const TroopDataSO* troopData) {
  // Without data the card keeps its id of -1 and the sprite it was built with.
  if (!troopData) return;
  troopId = troopData->TroopId();
  if (iconImage) iconImage->SetSprite(troopData->TroopImg(false));
}

void TroopDrawPopup::OnUIEnabled() {
  PopupBase::OnUIEnabled();
  // A claim still waiting to close, or a reveal still running, belongs to the last opening.
  CancelInvoke("Claim");
  if (revealRoutine) StopCoroutine(revealRoutine);
  // A stopped routine never reaches the line that empties its own handle, so IsRevealing would
  // stay true without this.
  revealRoutine = {};
  ClearCards();
  if (claimButton) {
    engine::Tween::Kill(claimButton->transform());
    claimButton->transform()->SetLocalScale({0, 0, 0});
    claimButton->SetInteractable(false);
  }
}

void TroopDrawPopup::OnPopupEnabled() {
  PopupBase::OnPopupEnabled();
  if (revealRoutine) StopCoroutine(revealRoutine);
  revealRoutine = StartCoroutine(PopulateTroopDrawCards());
}

engine::Routine TroopDrawPopup::PopulateTroopDrawCards() {
  // The loop below is suspended between cards, so it walks a copy that a change to drawnTroops
  // cannot disturb.
  std::vector<int> troops = drawnTroops;
  GameManager* gm = GameManager::GetInstance();
  if (troops.empty() && drawCount > 0 && gm) {
    // Opened without a draw behind it: pick and credit here, all at once, before showing.
    for (const TroopDataSO* troop : gm->GetRandomUnlockedHeroes(drawCount)) {
      if (!troop) continue;
      gm->AddHeroFragments(troop->TroopId(), 1);
      troops.push_back(troop->TroopId());
    }
  }
  for (int id : troops) {
    const TroopDataSO* troop = gm ? gm->GetHeroData(id) : nullptr;
    engine::GameObject* go = troopDrawCardTemplate.Instantiate(troopDrawContentRect.get());
    TroopDrawCard* card = go ? go->GetComponent<TroopDrawCard>() : nullptr;
    if (card) {
      card->SetTroopData(troop);
      engine::Transform* t = card->transform();
      t->SetLocalScale({0, 0, 0});
      DeckSounds::Play(Sound::DrawTroopShow);
      auto grow = engine::Tween::Sequence();
      grow.Append(engine::Tween::Scale(t, 1.25f, 0.2f))
          .Append(engine::Tween::Scale(t, 1.0f, 0.15f).SetEase(engine::Ease::OutBack))
          .SetTarget(t);
    } else {
      engine::Log::Error("TroopDrawPopup: the card template has no TroopDrawCard");
    }
    // Raised once for each id, even when the template gave no card, because the fragment was
    // credited all the same.
    OnFragmentGenerated.Invoke();
    if (card) allCards.emplace_back(card);
    co_await engine::WaitForSeconds(0.3f);
  }
  // With three troops the button starts to grow after about 3 x 0.3 + 0.5 = 1.4 s.
  co_await engine::WaitForSecondsRealtime(0.5f);
  if (claimButton) {
    engine::Tween::Scale(claimButton->transform(), 1, 0.25f).SetEase(engine::Ease::OutBack);
    claimButton->SetInteractable(true);
  }
  revealRoutine = {};
}

void TroopDrawPopup::OnClaimPressed() {
  // The interactable flag is the gate: it is off during the reveal and after the first press, so a
  // claim cannot be scheduled twice.
  if (!claimButton || !claimButton->interactable()) return;
  engine::Tween::PunchScale(claimButton->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.5f);
  claimButton->SetInteractable(false);
  DeckSounds::Play(Sound::DrawTroopClaim);
  for (const auto& card : allCards)
    if (card) engine::Tween::PunchScale(card->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.5f);
  // The name must match the CancelInvoke in OnUIEnabled, or a late close could shut a popup that
  // has just been reopened.
  Invoke(
      "Claim", 0.25f,
      [this] {
        if (claimButton) {
          engine::Tween::Kill(claimButton->transform());
          claimButton->transform()->SetLocalScale({0, 0, 0});
        }
        SetView(false);
        // Both are emptied so that an opening without a new draw neither shows the old troops nor
        // picks and credits fresh ones.
        drawCount = 0;
        drawnTroops.clear();
        ClearCards();
      },
      engine::Clock::Real);
}

void TroopDrawPopup::ClearCards() {
  for (const auto& card : allCards)
    if (card) engine::Destroy(card->gameObject());
  allCards.clear();
  // Cards made by a reveal that was cut short before they were listed.
  if (troopDrawContentRect) {
    engine::Transform* content = troopDrawContentRect.get();
    // Runs from the last child down, so the indexes still to visit hold even if a child leaves the
    // list at once.
    for (int i = content->childCount() - 1; i >= 0; --i)
      engine::Destroy(content->GetChild(i)->gameObject());
  }
}
