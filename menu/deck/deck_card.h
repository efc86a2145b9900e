#pragma once
// The deck page's cards. A card shows a troop's picture, level, fragments and lock; its badge
// (with shines) marks a troop whose fragments pay for its next level and lights the DECK tab.
// In equip mode the deck members shake, and tapping one swaps the chosen troop in.
#include <string>
#include <vector>

#include "core/troops/troop_data_so.h"
#include "engine/effects/shine.h"
#include "engine/effects/ui_particles.h"
#include "engine/event/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "menu/shell/in_game_notification.h"

class DeckView;

class DeckCard : public InGameNotificationTriggerer {
 public:
  int CardId() const { return cardId; }

  // Authored parts.
  engine::Ref<engine::ui::RectTransform> lockPanel;
  engine::Ref<engine::ui::Image> cardImg;
  engine::Ref<engine::ui::Image> notificationImg;
  engine::Ref<engine::ui::Text> cardNameText;
  engine::Ref<engine::ui::Text> cardLevelText;
  engine::Ref<engine::UiParticles> equipParticle;

  // Bound to the card's button: click sound and punch, then the card's own rule.
  virtual void OnCardClicked();
  virtual void CheckForNotificationOff() {}
  virtual void SetLockedState(bool isLocked);
  virtual void OnCardButtonClicked() {}

  void InitCard(const std::string& cardName, int cardLevel, bool unlocked,
                const std::string& sprite);
  // Starts (a running shake is ended first, so there is never more than one) or stops the
  // equip-mode wobble; stopping resets the rotation.
  void SetCardShake(bool canShake);
  bool IsShaking() const { return cardShakeSeq.IsActive(); }
  void SetCardSelected(bool) {}

  void OnDestroy() override;

 protected:
  // Preference key set at every badge check of an unlocked troop (+ the troop id).
  static constexpr const char* CARD_NEW_NOTIFICATION_ID = "NewCard_";

  // The tap's punch; a punch still running is completed first so the card returns to its size.
  void PunchCard();

  int cardId = 0;
  bool isUnlocked = false;

 private:
  engine::SequenceHandle cardShakeSeq;
  engine::TweenHandle punch;
};

class DeckCardTroop : public DeckCard {
 public:
  // After a tap on an unlocked card in equip mode (swap done or refused): equip mode ends.
  static inline engine::Event<> OnTroopEquipped;
  // A card opened the troop popup (troop id).
  static inline engine::Event<int> OnTroopCardClickedAction;

  engine::Ref<engine::ui::Text> troopLevelTxt;
  std::vector<engine::Ref<engine::Shine>> shineEffects;
  engine::Ref<engine::ui::RectTransform> fragmentsBar;
  engine::Ref<engine::ui::Image> fragmentsFill;
  engine::Ref<engine::ui::Text> fragmentsText;

  void SetTroopData(const TroopDataSO* troop, DeckView* view);
  // The clickable face: the button on the card's first child.
  engine::ui::Button* GetButton() const;
  bool IsNotificationIconOn() const;
  void ShowEquippedVfx();

  const TroopDataSO* Troop() const;
  bool IsEquipModeOn() const { return isEquippedPressed; }
  // The troop that would take this deck member's slot, or -1.
  int TroopToReplaceId() const { return troopToReplace; }

  void OnCardClicked() override;
  void Start() override;
  void OnDestroy() override;

  // The badge check: also run after every drawn fragment and after a level-up.
  void CheckForNotification();

 protected:
  void OnCardButtonClicked() override;

 private:
  void OnItemEquipPressed(const TroopDataSO* troopData);
  void OnTroopUpgrade(int troopId);
  void OnTroopEquippedCallback();
  void OnTroopCardClicked();
  void ShowLevel();
  void ShowFragments(int fragments, int cost, bool upgradable);

  int troopToReplace = -1;
  bool isEquippedPressed = false;
  engine::Ref<DeckView> deckView;
};
