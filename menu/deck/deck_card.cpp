/*
 * Runs the deck page's cards: the shared tap, punch and shake behaviour in DeckCard, and the troop
 * card built on it. A tap goes through OnCardClicked to OnCardButtonClicked, which opens the troop
 * popup or, in equip mode, swaps a troop into the deck. The popup's equip event starts that mode
 * on the cards and OnTroopEquipped ends it, so the cards stay in step through events rather than
 * by calling each other. Troop data is looked up by cardId at each use, so SetTroopData must run
 * before a card can show or do anything useful.
 */
#include "menu/deck/deck_card.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/game_object.h"
#include "engine/storage/preference_store.h"
#include "menu/deck/deck_sounds.h"
#include "menu/deck/deck_view.h"
#include "menu/deck/troop_draw_popup.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/troop_popup/troop_description_popup.h"

namespace {

constexpr float kToastSeconds = 2;

void Toast(const std::string& message) {
  DeckSounds::Play(Sound::ErrorAlert);
  if (ToastMessageManager* toasts = ToastMessageManager::GetInstance())
    toasts->ShowToastMessage(message, kToastSeconds);
}

}  // namespace

// ---- DeckCard --------------------------------------------------------------------------

void DeckCard::OnCardClicked() {
  DeckSounds::Play(Sound::ButtonClick);
  PunchCard();
  CheckForNotificationOff();
  OnCardButtonClicked();
}

// Completes a running punch before starting the next, so that quick taps do not begin from a
// half-scaled card and leave it at the wrong size.
void DeckCard::PunchCard() {
  punch.Complete();
  punch = engine::Tween::PunchScale(transform(), {0.1f, 0.1f, 0}, 0.2f, 1, 0.5f);
}

void DeckCard::SetLockedState(bool isLocked) {
  if (lockPanel) lockPanel->gameObject()->SetActive(isLocked);
}

void DeckCard::InitCard(const std::string& cardName, int cardLevel, bool unlocked,
                        const std::string& sprite) {
  isUnlocked = unlocked;
  if (cardImg) cardImg->SetSprite(sprite);
  if (cardNameText) cardNameText->SetText(cardName);
  if (cardLevelText) cardLevelText->SetText("Lvl " + std::to_string(cardLevel));
  SetLockedState(!unlocked);
}

// Starts or stops the endless wobble. Stopping also sets the rotation back to zero, because
// killing the sequence leaves the card at whatever angle it had reached.
void DeckCard::SetCardShake(bool canShake) {
  if (!canShake) {
    if (!cardShakeSeq.IsActive()) return;
    cardShakeSeq.Kill();
    cardShakeSeq = {};
    transform()->SetLocalEulerAngles({0, 0, 0});
    return;
  }
  // A second start (a double tap on Equip) must not leave the first wobble running unseen.
  cardShakeSeq.Kill();
  // The two angles have opposite signs by range, so the card swings to both sides, and random
  // sizes keep neighbouring cards from moving alike. One round takes 0.13 s: two turns of 0.05 and
  // two pauses of 0.015.
  const float r1 = engine::Random::Range(1.0f, 3.0f);
  const float r2 = engine::Random::Range(-3.0f, -1.0f);
  engine::Transform* t = transform();
  cardShakeSeq = engine::Tween::Sequence();
  cardShakeSeq.Append(engine::Tween::LocalRotate(t, {0, 0, r1}, 0.05f))
      .AppendInterval(0.015f)
      .Append(engine::Tween::LocalRotate(t, {0, 0, r2}, 0.05f))
      .AppendInterval(0.015f)
      .SetLoops(-1)
      .SetTarget(t)
      .SetId("Shake_" + gameObject()->name() + std::to_string(cardId));
}

void DeckCard::OnDestroy() {
  cardShakeSeq.Kill();
}

// ---- DeckCardTroop ---------------------------------------------------------------------

void DeckCardTroop::Start() {
  TroopDescriptionPopup::OnEquipButtonPressedEvent.Add(this, &DeckCardTroop::OnItemEquipPressed);
  TroopDescriptionPopup::OnTroopLevelUpEvent.Add(this, &DeckCardTroop::OnTroopUpgrade);
  OnTroopEquipped.Add(this, &DeckCardTroop::OnTroopEquippedCallback);
  TroopDrawPopup::OnFragmentGenerated.Add(this, &DeckCardTroop::CheckForNotification);
}

// Mirrors Start: the four events can outlive the card, so each listener added there must be
// removed here. The base call then kills the shake, which has no end of its own.
void DeckCardTroop::OnDestroy() {
  TroopDescriptionPopup::OnEquipButtonPressedEvent.Remove(this, &DeckCardTroop::OnItemEquipPressed);
  TroopDescriptionPopup::OnTroopLevelUpEvent.Remove(this, &DeckCardTroop::OnTroopUpgrade);
  OnTroopEquipped.Remove(this, &DeckCardTroop::OnTroopEquippedCallback);
  TroopDrawPopup::OnFragmentGenerated.Remove(this, &DeckCardTroop::CheckForNotification);
  DeckCard::OnDestroy();
}

const TroopDataSO* DeckCardTroop::Troop() const {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetHeroData(cardId) : nullptr;
}

// With no troop, only the view is stored and the card keeps what it showed before.
void DeckCardTroop::SetTroopData(const TroopDataSO* troop, DeckView* view) {
  deckView = view;
  if (!troop) {
    engine::Log::Error("DeckCardTroop: no troop to show");
    return;
  }
  // Must be set before ShowLevel and CheckForNotification, which find the troop by this id.
  cardId = troop->TroopId();
  if (cardImg) cardImg->SetSprite(troop->TroopImg(false));
  isUnlocked = troop->IsTroopUnlocked();
  SetLockedState(!isUnlocked);
  if (fragmentsBar) fragmentsBar->gameObject()->SetActive(isUnlocked);
  ShowLevel();
  // Comes before CheckForNotification, so the receiver is in place when a notification is first
  // triggered.
  if (view) SetReceiver(view->GetReceiver());
  CheckForNotification();
}

void DeckCardTroop::ShowLevel() {
  GameManager* gm = GameManager::GetInstance();
  const int level = gm ? gm->GetHeroLevel(cardId) : 1;
  if (troopLevelTxt) troopLevelTxt->SetText("Lvl " + std::to_string(level));
}

// Brings the badge, the notification, the shines and the fragment bar in line with whether the
// next level can be paid for. Runs at setup, after this troop's upgrade and at each generated
// fragment. A locked troop returns early and changes nothing.
void DeckCardTroop::CheckForNotification() {
  const TroopDataSO* troop = Troop();
  GameManager* gm = GameManager::GetInstance();
  if (!troop || !gm || !troop->IsTroopUnlocked()) return;
  // Written once: saving the unchanged store again at every drawn fragment stalls the reveal
  // (a durable write per card, a dozen cards per fragment).
  const std::string key = CARD_NEW_NOTIFICATION_ID + std::to_string(cardId);
  if (engine::PreferenceStore::GetInt(key, 0) != 1) {
    engine::PreferenceStore::SetInt(key, 1);
    engine::PreferenceStore::Save();
  }

  const int fragments = gm->GetCurrentHeroFragments(cardId);
  const int level = gm->GetHeroLevel(cardId);
  // At the level cap there is nothing to buy: no badge, or the DECK dot would stay lit for good.
  const bool upgradable = troop->CanUpgradeFrom(level);
  const int cost = upgradable ? troop->GetUpgradeCost(level) : 0;
  const bool affordable = upgradable && fragments >= cost;
  if (notificationImg) notificationImg->gameObject()->SetActive(affordable);
  if (affordable) {
    TriggerNotification();
  } else {
    CancelNotification();
  }
  for (const auto& shine : shineEffects) {
    if (!shine) continue;
    // Stopped in both cases, so a shine that is no longer wanted ends and one that is starts
    // afresh.
    shine->Stop();
    if (affordable) shine->Play();
  }
  ShowFragments(fragments, cost, upgradable);
}

// With 15 fragments and a cost of 20 the bar is at 0.75 and the text reads 15/20. With 30 the bar
// stays full at 1 while the text shows 30/20. At the level cap, cost is 0 and is not used: the bar
// is full and the text is MAX.
void DeckCardTroop::ShowFragments(int fragments, int cost, bool upgradable) {
  if (fragmentsFill) {
    const float part =
        upgradable
            ? std::clamp(static_cast<float>(fragments) / static_cast<float>(cost), 0.0f, 1.0f)
            : 1.0f;
    fragmentsFill->SetFillAmount(part);
  }
  if (fragmentsText) {
    fragmentsText->SetText(upgradable ? std::to_string(fragments) + "/" + std::to_string(cost)
                                      : std::string("MAX"));
  }
}

// The button is expected on the first child, not on the card itself. Gives null when there is no
// child or when that child has no button.
engine::ui::Button* DeckCardTroop::GetButton() const {
  engine::Transform* t = transform();
  if (t->childCount() == 0) return nullptr;
  return t->GetChild(0)->gameObject()->GetComponent<engine::ui::Button>();
}

bool DeckCardTroop::IsNotificationIconOn() const {
  return notificationImg && notificationImg->gameObject()->activeSelf();
}

void DeckCardTroop::ShowEquippedVfx() {
  PunchCard();
  DeckSounds::Play(Sound::TroopEquipped);
  if (equipParticle) equipParticle->Play(24);
}

void DeckCardTroop::OnCardClicked() {
  DeckCard::OnCardClicked();
}

// Three outcomes: a locked card explains how to unlock it, a card outside equip mode opens the
// popup, and a card in equip mode tries the swap.
void DeckCardTroop::OnCardButtonClicked() {
  const TroopDataSO* troop = Troop();
  if (!troop) return;
  if (!isUnlocked) {
    // Equip mode, when on, stays on: the deck members keep shaking.
    Toast(troop->GetTroopUnlockString());
    return;
  }
  if (!isEquippedPressed) {
    OnTroopCardClicked();
    return;
  }
  GameManager* gm = GameManager::GetInstance();
  // troopToReplace holds the troop coming in, not the one leaving. It is set only on unlocked deck
  // members, so the others normally end in the toast. A found troop also means gm is not null,
  // which the swap below relies on.
  const TroopDataSO* incoming = gm ? gm->GetHeroData(troopToReplace) : nullptr;
  if (!incoming) {
    Toast("Cannot equip an unequipped Troops");
  } else {
    // The deck is saved before the cards start to move.
    gm->SetHeroDeckSlot(gm->GetHeroDeckSlotByTroopId(cardId), incoming->TroopId());
    if (deckView) deckView->OnTropEquipClicked(troop, incoming);
  }
  // Sent after a refused swap too, so a tap on an unlocked card outside the deck also ends equip
  // mode for the listening cards.
  OnTroopEquipped.Invoke();
}

void DeckCardTroop::OnTroopCardClicked() {
  const TroopDataSO* troop = Troop();
  GameManager* gm = GameManager::GetInstance();
  MainMenuUiController* root = deckView ? deckView->menuRoot.get() : nullptr;
  TroopDescriptionPopup* popup = root ? root->TroopDescriptionPopup() : nullptr;
  if (popup && troop && gm) {
    popup->SetTroopDescription(troop);
    // A slot of -1 means the troop is not in the deck.
    popup->SetEquippedState(gm->GetHeroDeckSlotByTroopId(cardId) != -1);
    popup->SetView(true);
  } else {
    engine::Log::Warning("DeckCardTroop: no troop popup to open");
  }
  // Listeners hear of the tap even when the popup could not be opened.
  OnTroopCardClickedAction.Invoke(cardId);
}

void DeckCardTroop::OnItemEquipPressed(const TroopDataSO* troopData) {
  // Set before any check, so that every listening card, deck member or not, treats the next tap as
  // an equip choice. Only unlocked deck members go on to remember the incoming troop and shake.
  isEquippedPressed = true;
  GameManager* gm = GameManager::GetInstance();
  const TroopDataSO* troop = Troop();
  if (!troop || !troopData || !gm || !troop->IsTroopUnlocked()) return;
  if (gm->GetHeroDeckSlotByTroopId(cardId) == -1) return;
  troopToReplace = troopData->TroopId();
  SetCardShake(true);
}

// Leaves equip mode. A locked card only has its flag to clear, since OnItemEquipPressed never gave
// it a troop or a shake.
void DeckCardTroop::OnTroopEquippedCallback() {
  isEquippedPressed = false;
  const TroopDataSO* troop = Troop();
  if (!troop || !troop->IsTroopUnlocked()) return;
  troopToReplace = -1;
  SetCardShake(false);
}

// The event reaches all listening troop cards, so each one ignores other troops' ids. The check is
// run again because the upgrade changes both the level and the next cost.
void DeckCardTroop::OnTroopUpgrade(int troopId) {
  if (troopId != cardId) return;
  ShowLevel();
  CheckForNotification();
}
