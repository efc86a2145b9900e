/*
 * Fills a stat row, skipping any part the template left unset, and punches the current value on
 * request.
 */
#include "menu/troop_popup/stat_display_item.h"

#include "engine/tween/tween.h"

void StatDisplayItem::Setup(std::shared_ptr<const engine::Sprite> icon, const std::string& statName,
                            const std::string& currentValue, const std::string& nextValue) {
  if (statIcon) {
    // Tested before the next line moves the pointer away, since a moved-from icon may be empty.
    statIcon->gameObject()->SetActive(icon != nullptr);
    statIcon->SetSprite(std::move(icon));
  }
  if (statNameText) statNameText->SetText(statName);
  if (currentValueText) currentValueText->SetText(currentValue);
  if (nextValueText) nextValueText->SetText(nextValue);
}

void StatDisplayItem::ShowStatUpdateEffect() {
  if (!currentValueText) return;
  engine::Tween::PunchScale(currentValueText->transform(), {0.25f, 0.25f, 0}, 0.5f, 1, 0.5f);
}
