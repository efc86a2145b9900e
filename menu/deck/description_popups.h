#pragma once
// Two description popups of the menu that nothing opens: one for an item (name, description,
// picture and an equip button) and one for a power-up, which adds a locked text and panel. The
// menu root holds one of each, built closed.
#include "core/ui/popup_base.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

class ItemDescriptionPopup : public PopupBase {
 public:
  engine::Ref<engine::ui::Text> itemNameText;
  engine::Ref<engine::ui::Text> itemDescriptionText;
  engine::Ref<engine::ui::Image> itemImage;
  engine::Ref<engine::ui::Button> equipButton;
};

class PowerupsDescriptionPopup : public PopupBase {
 public:
  engine::Ref<engine::ui::Text> powerupNameText;
  engine::Ref<engine::ui::Text> powerupDescriptionText;
  engine::Ref<engine::ui::Text> lockedText;
  engine::Ref<engine::ui::Image> powerupImage;
  engine::Ref<engine::ui::RectTransform> lockedPanel;
  engine::Ref<engine::ui::Button> equipButton;
};

// Both under `canvas`, closed.
ItemDescriptionPopup* BuildItemDescriptionPopup(engine::Transform* canvas);
PowerupsDescriptionPopup* BuildPowerupsDescriptionPopup(engine::Transform* canvas);
