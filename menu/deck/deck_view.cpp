/*
 * Makes one card per troop after a short start-up delay, exchanges two cards between the deck and
 * the other group, and sells or gives fragment draws. Paid and free draws run their own checks
 * first and then share DrawTroops, which credits the fragments and fills the reveal popup. The
 * time of the last free draw drives the free button: CheckForFreeTroopDraw compares it with the
 * clock and either shows the draw as ready or starts a once-a-second countdown. That time has to
 * be loaded before the first check.
 */
#include "menu/deck/deck_view.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "menu/deck/deck_card.h"
#include "menu/deck/deck_sounds.h"
#include "menu/deck/troop_draw_popup.h"
#include "menu/shell/main_menu_ui_controller.h"

namespace {

constexpr float kToastSeconds = 2;
const engine::Color kCostAffordable = engine::Color(1, 1, 1, 1);
const engine::Color kCostTooHigh = engine::Color(1, 0, 0, 1);

void ErrorToast(const std::string& message) {
  DeckSounds::Play(Sound::ErrorAlert);
  if (ToastMessageManager* toasts = ToastMessageManager::GetInstance())
    toasts->ShowToastMessage(message, kToastSeconds);
}

bool InDeck(const GameManager& gm, int troopId) {
  return gm.GetHeroDeckSlotByTroopId(troopId) != -1;
}

}  // namespace

// ---- deck ------------------------------------------------------------------------------

void DeckView::StartView() {
  MiddleViews::StartView();
  if (GameManager* gm = GameManager::GetInstance()) {
    if (const GameStartTimeData* saved = gm->GetGameStartTimeData())
      freeTroopDrawTime = saved->freeTroopDrawTime;
  }
  // Started only after the saved draw time is read, because InitializeDeck ends with the free-draw
  // check that measures from it. With no saved data the time stays at MinValue.
  StartCoroutine(InitializeDeck());
}

engine::Routine DeckView::InitializeDeck() {
  // By then the menu root has filled the empty deck slots.
  co_await engine::WaitForSeconds(0.1f);
  SetDrawCost();
  PopulateDeployedHeroes();
  PopulateUndeployedHeroes();
  deckReady = true;
  CheckForFreeTroopDraw();
}

// Returns null when the template yields no DeckCardTroop; both callers then leave that troop out
// of their list instead of storing an empty entry.
DeckCardTroop* DeckView::MakeCard(const TroopDataSO& troop, engine::ui::RectTransform* parent) {
  engine::GameObject* go = cardTemplate.Instantiate(parent);
  auto* card = go ? go->GetComponent<DeckCardTroop>() : nullptr;
  if (!card) {
    engine::Log::Error("DeckView: the card template has no DeckCardTroop");
    return nullptr;
  }
  go->SetName("Card_" + std::to_string(troop.TroopId()));
  card->SetTroopData(&troop, this);
  return card;
}

// Cards come in the order of AllHeroData, not in deck slot order.
void DeckView::PopulateDeployedHeroes() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm || !cardTemplate.valid()) return;
  for (const TroopDataSO& troop : gm->AllHeroData()) {
    if (!InDeck(*gm, troop.TroopId())) continue;
    if (DeckCardTroop* card = MakeCard(troop, deployedHeroesParent.get()))
      deployedCards.emplace_back(card);
  }
}

void DeckView::PopulateUndeployedHeroes() {
  GameManager* gm = GameManager::GetInstance();
  if (!gm || !cardTemplate.valid()) return;
  for (const TroopDataSO& troop : gm->AllHeroData()) {
    if (InDeck(*gm, troop.TroopId())) continue;
    if (DeckCardTroop* card = MakeCard(troop, unDeployedHeroesParent.get()))
      undeployedCards.emplace_back(card);
  }
}

DeckCardTroop* DeckView::CardOf(int troopId) const {
  for (const auto* list : {&deployedCards, &undeployedCards})
    for (const auto& card : *list)
      if (card && card->CardId() == troopId) return card.get();
  return nullptr;
}

// Does nothing unless the first troop has a deck card and the second a card in the other group, so
// a repeated or reversed call moves no card.
void DeckView::OnTropEquipClicked(const TroopDataSO* currentTroop,
                                  const TroopDataSO* troopToReplace) {
  if (!currentTroop || !troopToReplace) return;
  auto find = [](std::vector<engine::Ref<DeckCardTroop>>& list, int id) {
    return std::find_if(list.begin(), list.end(),
                        [id](const auto& card) { return card && card->CardId() == id; });
  };
  auto outgoing = find(deployedCards, currentTroop->TroopId());
  auto incoming = find(undeployedCards, troopToReplace->TroopId());
  if (outgoing == deployedCards.end() || incoming == undeployedCards.end()) return;
  // Copied out of the lists because the erases below invalidate both iterators.
  engine::Ref<DeckCardTroop> currentCard = *outgoing;
  engine::Ref<DeckCardTroop> replaceCard = *incoming;

  engine::Ref<engine::Transform> currentParent = currentCard->transform()->parent();
  engine::Ref<engine::Transform> replaceParent = replaceCard->transform()->parent();
  const engine::Vector3 currentPos = currentCard->transform()->position();
  const engine::Vector3 replacePos = replaceCard->transform()->position();

  // The lists change at once, before the flight ends, so DeployedCards already names the new deck
  // while the cards still move. The newcomer goes to the back of the list; its place on screen
  // comes from the sibling index instead.
  deployedCards.erase(outgoing);
  undeployedCards.erase(incoming);
  undeployedCards.push_back(currentCard);
  deployedCards.push_back(replaceCard);

  // Both indices are read before either card changes parent. If the deck card is child 2 and the
  // other is child 7, the newcomer ends as child 2 of the deck and the old member as child 7 of
  // the other group.
  const int currentIndex = currentCard->transform()->GetSiblingIndex();
  const int replaceIndex = replaceCard->transform()->GetSiblingIndex();

  // The cards keep their layout parents while they fly, so the layouts do not pull them back.
  engine::Tween::Move(currentCard->transform(), replacePos, 0.3f).OnComplete([=] {
    // The card may have been destroyed during the 0.3 seconds of flight.
    if (!currentCard) return;
    engine::Transform* t = currentCard->transform();
    t->SetParent(replaceParent.get(), true);
    t->SetSiblingIndex(replaceIndex);
    t->SetPosition(replacePos);
  });
  engine::Tween::Move(replaceCard->transform(), currentPos, 0.3f).OnComplete([=] {
    if (!replaceCard) return;
    engine::Transform* t = replaceCard->transform();
    t->SetParent(currentParent.get(), true);
    t->SetSiblingIndex(currentIndex);
    t->SetPosition(currentPos);
    replaceCard->ShowEquippedVfx();
  });
}

void DeckView::OnDestroy() {
  freeDrawSequence.Kill();
  MiddleViews::OnDestroy();
}

// ---- draws -----------------------------------------------------------------------------

int DeckView::GetCurrentDrawCost(int count) const {
  if (count == 10) return tenDrawCost;
  if (count == 1) return singleDrawCost;
  // Zero means "no price"; OnTroopDrawClicked refuses such a count.
  return 0;
}

// Repaints both prices from the current balance. With the default prices and 250 coins, the single
// draw is white and shines, while the ten draw is red and still.
void DeckView::SetDrawCost() {
  GameManager* gm = GameManager::GetInstance();
  const int coins = gm ? gm->GetCurrentCoinAmount() : 0;
  auto show = [](const engine::Ref<engine::ui::Text>& text, int cost, engine::Color color) {
    if (!text) return;
    text->SetText(std::to_string(cost));
    text->SetColor(color);
  };
  auto shine = [](const engine::Ref<engine::Shine>& s, bool on) {
    if (!s) return;
    if (on) {
      // A shine already running is left alone, so repainting after a purchase does not restart it.
      if (!s->isPlaying()) s->Play();
    } else {
      s->Stop();
    }
  };
  const bool single = coins >= singleDrawCost;
  const bool ten = single && coins >= tenDrawCost;
  show(singleDrawCostText, singleDrawCost, single ? kCostAffordable : kCostTooHigh);
  show(tenDrawCostText, tenDrawCost, ten ? kCostAffordable : kCostTooHigh);
  shine(singleDrawShiny, single);
  shine(tenDrawShiny, ten);
}

TroopDrawPopup* DeckView::DrawPopup() const {
  TroopDrawPopup* popup = menuRoot ? menuRoot->TroopDrawPopup() : nullptr;
  if (!popup) engine::Log::Error("DeckView: no draw popup; the draw is not made");
  return popup;
}

void DeckView::OnTroopDrawClicked(int count) {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  const int cost = GetCurrentDrawCost(count);
  // Only the priced counts are sold: any other count would be a free draw.
  if (cost <= 0) {
    engine::Log::Error("DeckView: no price for a draw of " + std::to_string(count));
    DeckSounds::Play(Sound::ErrorAlert);
    return;
  }
  if (gm->GetCurrentCoinAmount() < cost) {
    ErrorToast("Not enough coins to draw troops");
    return;
  }
  // Refused before any coin is spent.
  if (gm->GetUnlockedHeroes().empty() || !DrawPopup()) {
    engine::Log::Error("DeckView: no unlocked troop to draw");
    DeckSounds::Play(Sound::ErrorAlert);
    return;
  }
  // The balance was checked against the cost above, so this cannot take it below zero.
  gm->AddCoins(-cost);
  SetDrawCost();
  DrawTroops(count);
}

void DeckView::DrawTroops(int drawAmount) {
  GameManager* gm = GameManager::GetInstance();
  TroopDrawPopup* popup = DrawPopup();
  // Checked again because this method is public and can be reached without the click handlers'
  // checks.
  if (!gm || !popup || drawAmount <= 0) return;
  // Every fragment is credited now, in the same save as the payment; the reveal only shows
  // them, so leaving the menu mid-reveal loses nothing.
  std::vector<int> ids;
  for (const TroopDataSO* troop : gm->GetRandomUnlockedHeroes(drawAmount)) {
    if (!troop) continue;
    gm->AddHeroFragments(troop->TroopId(), 1);
    ids.push_back(troop->TroopId());
  }
  // The popup gets its count and troops before it is shown.
  popup->SetDrawCount(drawAmount);
  popup->SetDrawnTroops(std::move(ids));
  popup->SetView(true);
}

void DeckView::OnFreeDrawClicked(int count) {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  // The clock decides, not the last countdown step: a draw that just became due is given.
  const engine::DateTime now = deviceClock();
  ClampDrawTimeToNow(now);
  if (!IsFreeDrawAvailable(freeTroopDrawTime, now, freeDrawWaitingPeriod)) {
    ErrorToast("Wait for " + GetTimerText(GetTimeLeftForFreeDraw()) + " ");
    return;
  }
  // Refused before the draw time is stamped, so a draw that cannot be made does not use up the
  // wait.
  if (gm->GetUnlockedHeroes().empty() || count <= 0 || !DrawPopup()) {
    engine::Log::Error("DeckView: no free draw of " + std::to_string(count) +
                       " troops can be made");
    DeckSounds::Play(Sound::ErrorAlert);
    return;
  }
  gm->SetTroopDrawTime(now);
  freeTroopDrawTime = now;
  DrawTroops(count);
  // Measures from the time just stored, which ends the pulse, hides the free text and starts a new
  // countdown.
  CheckForFreeTroopDraw();
}

// Without a transform there is neither punch nor sound.
void DeckView::ButtonClickVfx(engine::Transform* buttonTransform) {
  if (!buttonTransform) return;
  engine::Tween::PunchScale(buttonTransform, {0.1f, 0.1f, 0}, 0.2f, 1, 0.5f);
  DeckSounds::Play(Sound::ButtonClick);
}

void DeckView::ClampDrawTimeToNow(engine::DateTime now) {
  // MinValue stands for no free draw so far and is kept as it is.
  if (freeTroopDrawTime.ticks == engine::DateTime::MinValue().ticks) return;
  if (freeTroopDrawTime.ticks <= now.ticks) return;
  engine::Log::Warning("DeckView: the last free draw lies in the future; the wait restarts now");
  // A saved time of 15:00 with the clock at 12:00 becomes 12:00, here and in the save, so the next
  // start does not meet the future time again.
  freeTroopDrawTime = now;
  if (GameManager* gm = GameManager::GetInstance()) gm->SetTroopDrawTime(now);
}

// Not a plain getter: it may move the stored draw time back to now.
TimeSpan DeckView::GetTimeLeftForFreeDraw() {
  const engine::DateTime now = deviceClock();
  ClampDrawTimeToNow(now);
  return FreeDrawTimeLeft(freeTroopDrawTime, now, freeDrawWaitingPeriod);
}

// The free text and the timer exclude each other; the flag, both texts and the pulse are switched
// together so they cannot disagree.
void DeckView::ShowFreeDrawState(bool available) {
  canFreeDraw = available;
  if (freeTextHolder) freeTextHolder->gameObject()->SetActive(available);
  if (freeDrawTimerText) freeDrawTimerText->gameObject()->SetActive(!available);
  SetFreeDrawButtonAnim(available);
}

void DeckView::CheckForFreeTroopDraw() {
  const engine::DateTime now = deviceClock();
  ClampDrawTimeToNow(now);
  // Ends a countdown from an earlier call, so at most one routine writes the timer text.
  StopCountdown();
  if (IsFreeDrawAvailable(freeTroopDrawTime, now, freeDrawWaitingPeriod)) {
    ShowFreeDrawState(true);
    return;
  }
  ShowFreeDrawState(false);
  timerRoutine = StartCoroutine(UpdateFreeDrawTimer());
}

void DeckView::StopCountdown() {
  if (timerRoutine) StopCoroutine(timerRoutine);
  timerRoutine = {};
}

engine::Routine DeckView::UpdateFreeDrawTimer() {
  for (;;) {
    // Asked of the clock at each step rather than counted down, so late or skipped steps add no
    // error.
    const TimeSpan left = GetTimeLeftForFreeDraw();
    if (left <= TimeSpan::zero()) break;
    if (freeDrawTimerText) freeDrawTimerText->SetText(GetTimerText(left));
    co_await engine::WaitForSeconds(1);
  }
  if (freeDrawTimerText) freeDrawTimerText->SetText("00:00:00");
  // The routine is about to end by itself, so its handle is cleared for IsCountdownRunning and
  // StopCountdown.
  timerRoutine = {};
  ShowFreeDrawState(true);
}

void DeckView::SetFreeDrawButtonAnim(bool active) {
  freeDrawSequence.Kill();
  freeDrawSequence = {};
  engine::Transform* button = freeDrawButton ? freeDrawButton->transform() : nullptr;
  if (!active) {
    if (freeDrawShiny) freeDrawShiny->Stop();
    if (button) {
      // Also ends a tap's punch on the button. The scale is then reset, since a stopped pulse can
      // leave it anywhere between 1 and 1.05.
      engine::Tween::Kill(button);
      button->SetLocalScale({1, 1, 1});
    }
    return;
  }
  if (freeDrawShiny) freeDrawShiny->Play();
  if (!button) return;
  freeDrawSequence = engine::Tween::Sequence();
  // One beat lasts 1.5 seconds: 0.5 up, 0.25 held, 0.5 down, 0.25 at rest. It repeats until the
  // handle is killed.
  freeDrawSequence.Append(engine::Tween::Scale(button, 1.05f, 0.5f))
      .AppendInterval(0.25f)
      .Append(engine::Tween::Scale(button, 1.0f, 0.5f))
      .AppendInterval(0.25f)
      .SetLoops(-1)
      .SetTarget(button);
}
