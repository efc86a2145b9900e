/*
 * Picks one main menu gesture per call by fixed rules, without random draws, and returns it for
 * the caller to carry out. Next finds the menu, starts a new visit when the menu object has
 * changed, and counts the taps that Plan returns. Plan deals first with whatever covers the menu,
 * then with the optional jobs, and last with Play, returning at the first step that yields
 * something. Jobs of several gestures live on between calls in intent_ and intentTroop_, set
 * before a card is tapped and read back once its popup or the equip mode is up. Per-visit limits
 * keep the optional jobs from holding off Play.
 */
#include "app/autoplay_menu.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "menu/battle_view/battle_view.h"
#include "menu/deck/deck_card.h"
#include "menu/deck/deck_view.h"
#include "menu/deck/troop_draw_popup.h"
#include "menu/shell/bottom_hud_controller.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/shell/middle_panel_controller.h"
#include "menu/showcase/feature_showcase_popup.h"
#include "menu/showcase/new_troop_unlocked_popup.h"
#include "menu/skill/skill_view.h"
#include "menu/troop_popup/troop_description_popup.h"

namespace app {
namespace {

using engine::Vector2;

// Taps in one menu visit before only Play is left.
constexpr int kActionsPerVisit = 24;
constexpr int kDrawsPerVisit = 3;
// Counts troop cards opened, not levels gained: with up to three Upgrade taps in each popup, a
// visit can make nine.
constexpr int kUpgradesPerVisit = 3;
// Wait after a tab tap, so that the next look finds the new page in place.
constexpr int kPageSlideFrames = 50;

// A result that presses nothing: the caller only waits, and Next does not count it as an action.
MenuTap Look(int frames) {
  MenuTap t;
  t.tap = false;
  t.waitFrames = frames;
  return t;
}

// The middle of an interface element on screen.
Vector2 ScreenOf(const engine::ui::RectTransform* rt) {
  const auto corners = rt->GetWorldCorners();
  auto* canvas = rt->gameObject()->GetComponentInParent<engine::ui::Canvas>();
  return engine::ui::RectTransformUtility::WorldToScreenPoint(
      canvas ? canvas->eventCamera() : nullptr, (corners[0] + corners[2]) * 0.5f);
}

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::ui::Screen::width()) &&
         p.y <= static_cast<float>(engine::ui::Screen::height());
}

// Active and grown in: nothing between it and its root canvas is still scaling.
bool FullyShown(const engine::Transform* t) {
  if (!t || !t->gameObject()->activeInHierarchy()) return false;
  for (const engine::Transform* p = t; p; p = p->parent()) {
    auto* canvas = p->gameObject()->GetComponent<engine::ui::Canvas>();
    if (canvas && canvas->isRootCanvas()) break;
    if (p->localScale().x < 0.99f || p->localScale().y < 0.99f) return false;
  }
  // Being on screen is left to the callers: TapCard needs a card scrolled out of view to pass
  // here, so that it can drag it in.
  return true;
}

// Tappable now: interactable, shown at full size and on screen.
std::optional<Vector2> TapPoint(const engine::ui::Button* b) {
  if (!b || !b->IsInteractable() || !FullyShown(b->transform())) return std::nullopt;
  auto* rt = dynamic_cast<const engine::ui::RectTransform*>(b->transform());
  if (!rt) return std::nullopt;
  const Vector2 p = ScreenOf(rt);
  if (!OnScreen(p)) return std::nullopt;
  return p;
}

MenuTap At(Vector2 at, int wait, const char* what) {
  MenuTap t;
  t.at = at;
  t.waitFrames = wait;
  t.what = what;
  return t;
}

// None means the button cannot be pressed now, which lets callers fall through to their next
// choice.
std::optional<MenuTap> TapOn(const engine::ui::Button* b, int wait, const char* what) {
  if (auto p = TapPoint(b)) return At(*p, wait, what);
  return std::nullopt;
}

// A tap on a card when it lies inside its scroll view; else a slow drag that brings it there.
std::optional<MenuTap> TapCard(DeckCardTroop* card, int wait, const char* what) {
  engine::ui::Button* button = card ? card->GetButton() : nullptr;
  if (!button || !button->IsInteractable() || !FullyShown(button->transform())) return std::nullopt;
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(button->transform());
  auto* scroll = card->gameObject()->GetComponentInParent<engine::ui::ScrollRect>();
  auto* view = scroll ? dynamic_cast<engine::ui::RectTransform*>(scroll->transform()) : nullptr;
  // A card outside any scroll view is treated like an ordinary button.
  if (!rt || !view) return TapOn(button, wait, what);
  const Vector2 at = ScreenOf(rt);
  const auto corners = view->GetWorldCorners();
  auto* canvas = view->gameObject()->GetComponentInParent<engine::ui::Canvas>();
  const auto* cam = canvas ? canvas->eventCamera() : nullptr;
  const Vector2 a = engine::ui::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
  const Vector2 b = engine::ui::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  // Taking min and max makes the range independent of which corner is the upper one.
  const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
  // A tenth at each end is left out, so a card half hidden by the view's edge is not tapped: a
  // view from y 200 to 1200 takes taps between 300 and 1100.
  const float margin = (high - low) * 0.1f;
  if (at.y > low + margin && at.y < high - margin && OnScreen(at)) return At(at, wait, what);
  const Vector2 middle = (a + b) * 0.5f;
  const float reach = (high - low) * 0.35f;
  MenuTap drag = At(middle, 20, "scroll the cards");
  // In a view from y 200 to 1200, a card at y 100 is 600 below the middle. That is clamped to 350,
  // so the drag runs from 700 to 1050 and stays inside the view. A later call taps the card or
  // drags again.
  drag.dragTo = Vector2{middle.x, middle.y + std::clamp(middle.y - at.y, -reach, reach)};
  return drag;
}

bool Open(const PopupBase* p) {
  return p && p->wantsOpen();
}

// A locked or still growing tab gives none, and the caller decides whether to wait or move on.
std::optional<MenuTap> TapTab(BottomHudSection* tab, const char* what) {
  if (!tab || !tab->IsViewUnlocked()) return std::nullopt;
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(tab->transform());
  if (!rt || !FullyShown(rt)) return std::nullopt;
  return At(ScreenOf(rt), kPageSlideFrames, what);
}

// What the player owns as the menu shows it, for the log: the scenario tests compare these
// lines between visits and across a restart.
std::string StateLine(const char* when) {
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return {};
  std::string line = std::string("autoplay: menu ") + when +
                     " world=" + std::to_string(gm->GetPlayerData().currentWorldId) +
                     " coins=" + std::to_string(gm->GetCurrentCoinAmount()) +
                     " tokens=" + std::to_string(gm->GetCurrentSkillTokenAmount()) + " skill=" +
                     std::to_string(gm->GetSkillTreeSavedData().GetSkillTreeProgress(
                         SKILL_TREE_TYPE::AMMO_STATION)) +
                     " deck=";
  for (const TroopDataSO* troop : gm->GetEquippedHeroes())
    if (troop) line += std::to_string(troop->TroopId()) + ",";
  // Each troop is written as id:level/fragments, so troop 7 at level 3 with 12 fragments reads
  // 7:3/12.
  line += " levels=";
  for (const TroopDataSO* troop : gm->GetUnlockedHeroes())
    line += std::to_string(troop->TroopId()) + ":" +
            std::to_string(gm->GetHeroLevel(troop->TroopId())) + "/" +
            std::to_string(gm->GetCurrentHeroFragments(troop->TroopId())) + ",";
  return line;
}

// Falls back to level 1 without a game manager. The card itself must not be null.
int Level(const DeckCardTroop* card) {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetHeroLevel(card->CardId()) : 1;
}

}  // namespace

std::optional<MenuTap> MenuAutoplay::Next() {
  auto* menu = engine::FindObjectOfType<MainMenuUiController>();
  if (!menu) return std::nullopt;
  // A different menu object marks a new visit. triedInDeck_ is left out of the reset because it
  // holds for the whole run.
  if (visit_.get() != menu) {
    visit_ = menu;
    actions_ = draws_ = upgrades_ = popupUpgrades_ = 0;
    equipped_ = skillBought_ = false;
    intent_ = Intent::None;
    intentTroop_ = -1;
    engine::Log::Info(StateLine("arrive"));
  }
  std::optional<MenuTap> next = Plan(*menu);
  // The label is more than log text: "Play" is matched by content here, so renaming it in Plan
  // would drop the leave line.
  if (next && next->tap && std::string_view(next->what) == "Play")
    engine::Log::Info(StateLine("leave"));
  // Drags count as well, since they also have tap set; waits do not.
  if (next && next->tap) ++actions_;
  return next;
}

std::optional<MenuTap> MenuAutoplay::Plan(MainMenuUiController& menu) {
  // An unlock showcase covers the menu: OK once it takes taps, then the fly and the next entry.
  for (ShowcasePopup* showcase :
       std::vector<ShowcasePopup*>{engine::FindObjectOfType<FeatureShowcasePopup>(),
                                   engine::FindObjectOfType<NewTroopUnlockedPopup>()}) {
    // Either sign is enough to hold the menu back: an entry on show, or a popup that wants to be
    // open.
    if (!showcase || (!showcase->IsFeatureShowing() && !Open(showcase))) continue;
    if (showcase->IsFeatureShowing())
      if (auto ok = TapOn(showcase->okButton.get(), 100, "showcase OK")) return ok;
    return Look(10);
  }
  if (TroopDrawPopup* reveal = menu.TroopDrawPopup(); Open(reveal)) {
    if (!reveal->IsRevealing())
      if (auto claim = TapOn(reveal->claimButton.get(), 40, "claim the draw")) return claim;
    // Covers both a reveal still running and a claim button that is not ready yet.
    return Look(10);
  }
  if (Open(menu.TroopDescriptionPopup())) return PlanTroopPopup(menu);
  if (Open(menu.SettingsPopup())) return Look(10);

  MiddlePanelController* panel = menu.MiddlePanelController();
  BottomHudController* tabs = menu.BottomHudController();
  if (!panel || !tabs) return std::nullopt;
  // A view that is missing or of another type becomes null, and each step below tests the one it
  // needs.
  auto* deck = dynamic_cast<DeckView*>(panel->deckView.get());
  auto* skill = dynamic_cast<SkillView*>(panel->skillView.get());
  auto* battle = dynamic_cast<BattleView*>(panel->battleView.get());
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return std::nullopt;
  // Turns off the optional jobs after 24 taps. The equip mode below ignores it, because an
  // exchange already begun has to be finished.
  const bool busy = actions_ >= kActionsPerVisit;

  // The equip mode started by Equip: the deck card the chosen troop replaces (the lowest level).
  if (deck && intent_ == Intent::Equip && panel->CurrentView() == deck) {
    // With <=, the last of equal levels wins: levels 3, 2, 2 give the third card.
    DeckCardTroop* out = nullptr;
    for (const auto& c : deck->DeployedCards())
      if (c && c->IsEquipModeOn() && (!out || Level(c.get()) <= Level(out))) out = c.get();
    if (out) {
      intent_ = Intent::None;
      equipped_ = true;
      triedInDeck_.insert(intentTroop_);
      return TapCard(out, 60, "deck card to replace");
    }
  }

  // A skill node while the tokens pay for it.
  if (!busy && skill && !skillBought_ && tabs->skillSection &&
      tabs->skillSection->IsViewUnlocked() &&
      gm->GetCurrentSkillTokenAmount() >= std::max(1, skill->UpgradeCost())) {
    // Takes two calls: one taps the tab, a later one presses Upgrade once the page is current. A
    // cost of 0 still needs one token because of the max with 1.
    if (panel->CurrentView() != skill) {
      if (auto tab = TapTab(tabs->skillSection.get(), "SKILL tab")) return tab;
    } else if (skill->CanBuyNextNode()) {
      const Vector2 at = skill->UpgradeButtonScreenPoint();
      // skillBought_ stays false after a press, so further nodes are bought while the tokens last.
      // It is set only when there is nothing left to press, and then ends the skill step for this
      // visit.
      if (OnScreen(at)) return At(at, 40, "skill Upgrade");
      skillBought_ = true;
    } else {
      skillBought_ = true;  // nothing to buy here after all
    }
  }

  const bool deckOpen =
      deck && deck->IsDeckReady() && tabs->deckSection && tabs->deckSection->IsViewUnlocked();
  // An unlocked troop outside the deck, not tried yet or stronger than the weakest member.
  DeckCardTroop* incoming = nullptr;
  if (deckOpen && !busy && !equipped_) {
    int weakest = 1 << 20;
    for (const auto& c : deck->DeployedCards())
      if (c) weakest = std::min(weakest, Level(c.get()));
    for (const auto& c : deck->UndeployedCards()) {
      const TroopDataSO* troop = c ? c->Troop() : nullptr;
      if (!troop || !troop->IsTroopUnlocked()) continue;
      // With the weakest member at level 2, a troop tried before is skipped at level 2 and
      // considered again at level 3. An untried troop is considered at any level.
      if (triedInDeck_.count(c->CardId()) && Level(c.get()) <= weakest) continue;
      // The strongest candidate wins, and the first one on equal levels.
      if (!incoming || Level(c.get()) > Level(incoming)) incoming = c.get();
    }
    if (incoming && deck->DeployedCards().size() < 5) incoming = nullptr;  // it fills itself
  }
  // A draw it can pay for (or the free one).
  int drawCount = 0;
  if (deckOpen && !busy && draws_ < kDrawsPerVisit) {
    // drawCount encodes the choice: -1 for the free draw, 10 or 1 for a paid one, 0 for none. The
    // larger draw is tested first, so the single one is taken only when ten cost too much.
    if (deck->CanFreeDraw()) {
      drawCount = -1;
    } else if (gm->GetCurrentCoinAmount() >= deck->GetCurrentDrawCost(10)) {
      drawCount = 10;
    } else if (gm->GetCurrentCoinAmount() >= deck->GetCurrentDrawCost(1)) {
      drawCount = 1;
    }
  }
  // A troop whose fragments pay for its next level, deck members first.
  DeckCardTroop* upgradable = nullptr;
  if (deckOpen && !busy && upgrades_ < kUpgradesPerVisit) {
    // The first match is kept, which puts deck members ahead. The card's notification icon serves
    // as the sign here; PlanTroopPopup checks level and fragments itself before it taps Upgrade.
    for (const auto* group : {&deck->DeployedCards(), &deck->UndeployedCards()}) {
      for (const auto& c : *group)
        if (c && c->IsNotificationIconOn() && !upgradable) upgradable = c.get();
    }
  }

  if (incoming || drawCount != 0 || upgradable) {
    // The three deck jobs share this step, and what was chosen is worked out afresh on the next
    // call.
    if (panel->CurrentView() != deck) {
      if (auto tab = TapTab(tabs->deckSection.get(), "DECK tab")) return tab;
      return Look(20);
    }
    if (incoming) {
      // Set before the tap because the popup opens only by a later call, which reads the intent to
      // know what it was opened for.
      intent_ = Intent::Equip;
      intentTroop_ = incoming->CardId();
      popupUpgrades_ = 0;
      if (auto tap = TapCard(incoming, 40, "troop card to equip")) {
        if (!tap->dragTo) equipped_ = true;  // one try per visit, whatever the popup does
        return tap;
      }
      // The card could not be reached, so the intent is dropped and the draw and upgrade steps get
      // their turn.
      intent_ = Intent::None;
    }
    if (drawCount != 0) {
      engine::ui::Button* button = drawCount < 0     ? deck->freeDrawButton.get()
                                   : drawCount == 10 ? deck->tenDrawButton.get()
                                                     : deck->singleDrawButton.get();
      if (auto tap = TapOn(button, 40,
                           drawCount < 0     ? "free draw"
                           : drawCount == 10 ? "draw 10"
                                             : "draw 1")) {
        ++draws_;
        return tap;
      }
      draws_ = kDrawsPerVisit;  // the button is not there: no more draws this visit
    }
    if (upgradable) {
      intent_ = Intent::Upgrade;
      intentTroop_ = upgradable->CardId();
      popupUpgrades_ = 0;
      if (auto tap = TapCard(upgradable, 40, "troop card to upgrade")) {
        // A scroll does not use up an upgrade: the card itself is tapped on a later call.
        if (!tap->dragTo) ++upgrades_;
        return tap;
      }
      intent_ = Intent::None;
      // Gives up on upgrades for this visit, so an unreachable card cannot keep the player from
      // Play.
      upgrades_ = kUpgradesPerVisit;
    }
  }

  // Play on the carousel.
  if (!battle) return std::nullopt;
  if (panel->CurrentView() != battle) {
    if (auto tab = TapTab(tabs->battleSection.get(), "BATTLE tab")) return tab;
    return Look(20);
  }
  if (auto play = TapOn(battle->playButton.get(), 60, "Play")) return play;
  // With none returned, the autoplayer waits a few frames and asks again.
  return std::nullopt;
}

std::optional<MenuTap> MenuAutoplay::PlanTroopPopup(MainMenuUiController& menu) {
  TroopDescriptionPopup* popup = menu.TroopDescriptionPopup();
  GameManager* gm = GameManager::GetInstance();
  const TroopDataSO* troop = popup->troop();
  // The close button at full size is taken as the sign that the popup has finished opening.
  if (!gm || !troop || !popup->closeButton || !FullyShown(popup->closeButton->transform()))
    return Look(10);
  // intent_ stays Equip after this tap, because Plan needs it to choose the card to replace. If
  // Equip cannot be tapped, the popup is closed below instead.
  if (intent_ == Intent::Equip && troop->TroopId() == intentTroop_) {
    if (auto equip = TapOn(popup->equipButton.get(), 40, "Equip")) return equip;
  }
  // The id must match, so a popup showing another troop is only closed.
  if (intent_ == Intent::Upgrade && troop->TroopId() == intentTroop_ && popupUpgrades_ < 3) {
    const int level = gm->GetHeroLevel(troop->TroopId());
    // Checked again before each tap, since level, cost and fragments change with every upgrade:
    // the taps stop when the next level costs more than is left.
    if (TroopDescriptionPopup::CanUpgradeFrom(*troop, level) &&
        gm->GetCurrentHeroFragments(troop->TroopId()) >= troop->GetUpgradeCost(level)) {
      if (auto up = TapOn(popup->upgaradeButton.get(), 50, "troop Upgrade")) {
        ++popupUpgrades_;
        return up;
      }
      return Look(10);  // the last upgrade is still being shown
    }
  }
  // Cleared before closing, so Plan does not take the deck page behind the popup for an equip in
  // progress.
  intent_ = Intent::None;
  if (auto close = TapOn(popup->closeButton.get(), 40, "close the troop popup")) return close;
  return Look(10);
}

}  // namespace app
