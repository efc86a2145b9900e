/*
 * Drives one node of the skill tree. SetInfo fills the card, SetUpgradable and OnSkillUpgrade
 * later animate it into its next look, and a press hands the card's index to the scroll
 * controller. A look is a number into both colour tables: 0 for a node still ahead, 1 for the
 * current one, 2 for a bought one.
 */
#include "menu/skill/skill_card.h"

#include "core/audio/audio_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_tweens.h"
#include "menu/skill/skill_tree_scroll_controller.h"

namespace Tween = engine::Tween;
namespace UiTween = engine::ui::UiTween;

void PunchSkillScale(engine::Transform* t) {
  if (!t) return;
  // A punch cut off midway leaves an odd scale, so it is reset to 1 before the next one starts.
  Tween::Kill(t);
  t->SetLocalScale({1, 1, 1});
  engine::Ref<engine::Transform> ref(t);
  Tween::PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.1f).OnComplete([ref] {
    if (ref) ref->SetLocalScale({1, 1, 1});
  });
}

void SkillCard::Start() {
  // The flag keeps a repeated Start from adding a second listener, which would handle each press
  // twice.
  if (skillButton && !listening_) {
    skillButton->onClick.AddListener([this] { SkillButtonPressed(); }, lifeFlag());
    listening_ = true;
  }
}

void SkillCard::SetInfo(int index, int level, SKILL_TREE_TYPE treeType,
                        SKILL_TREE_ATTRIBUTE_TYPE type, const std::string& skillIcon, bool upgraded,
                        bool upgradable, int current, SkillTreeScrollController* controller) {
  skillIndex = index;
  skillLevel = level;
  skillTreeType = treeType;
  skillType = type;
  isUpgraded = upgraded;
  skillTreeScrollController = controller;
  if (skillIconImg) skillIconImg->SetSprite(skillIcon);
  SetUpgradableStatus(index, current, upgradable);
  SetNotifyIcon();
}

void SkillCard::SetColors(int state) {
  if (cardBg) cardBg->SetColor(cardBGColors[static_cast<size_t>(state)]);
  if (cardBorderBg) cardBorderBg->SetColor(cardBorderColors[static_cast<size_t>(state)]);
}

// With current at 3, card 2 looks bought and is locked, card 3 looks current, and card 4 keeps
// look 0 but can still be pressed.
void SkillCard::SetUpgradableStatus(int index, int current, bool upgradable) {
  currentSkillNum = current;
  isUpgradable = upgradable;
  SetColors(0);
  if (skillButton) skillButton->SetInteractable(true);
  if (index < current) {
    SetColors(2);
    if (skillButton) skillButton->SetInteractable(false);  // bought nodes cannot be selected
  } else if (index == current) {
    SetColors(1);
  }
}

// Reads isUpgradable, so callers set that flag first.
void SkillCard::SetNotifyIcon() {
  if (notifyRect) notifyRect->gameObject()->SetActive(isUpgradable);
  if (isUpgradable) {
    if (notifyParticle) notifyParticle->Play();
    if (notifyShiny) notifyShiny->Play();
  } else {
    if (notifyParticle) notifyParticle->Stop();
    if (notifyShiny) notifyShiny->Stop();
  }
}

void SkillCard::SetNotifyAffordable(bool affordable) {
  if (notifyDot) notifyDot->SetColor(affordable ? notifyAffordableColor : notifyWaitingColor);
}

// Fades the background to `low`, swaps the colours while it is dimmed, then fades back, 0.25 s
// each way. Without a background the colours change at once.
void SkillCard::DipTo(float low, int state) {
  if (!cardBg) {
    SetColors(state);
    return;
  }
  engine::ui::Image* bg = cardBg.get();
  Tween::Kill(bg);
  engine::Ref<SkillCard> self(this);
  UiTween::Fade(bg, low, 0.25f).OnComplete([self, state, low] {
    if (!self) return;
    self->SetColors(state);
    engine::ui::Image* image = self->cardBg.get();
    if (!image) return;
    // SetColors has just replaced the alpha, so the new colour's own value becomes the goal and
    // the image is put back to `low`; with 0.5 and an opaque colour, the second fade runs from 0.5
    // to 1.
    const float full = image->alpha();
    image->SetAlpha(low);
    UiTween::Fade(image, full, 0.25f);
  });
}

void SkillCard::SetUpgradable(int current) {
  currentSkillNum = current;
  isUpgradable = true;
  AudioManager::CallPlaySFX(Sound::DrawTroopShow);
  PunchSkillScale(transform());
  DipTo(0.5f, 1);
  SetNotifyIcon();
}

void SkillCard::OnSkillUpgrade() {
  AudioManager::CallPlaySFX(Sound::TroopUpgrade);
  isUpgraded = true;
  isUpgradable = false;
  SetNotifyIcon();
  PunchSkillScale(transform());
  DipTo(0, 2);
}

void SkillCard::SkillButtonPressed() {
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  PunchSkillScale(transform());
  if (skillTreeScrollController) skillTreeScrollController->SetSkillData(skillIndex);
}
