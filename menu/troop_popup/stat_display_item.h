#pragma once
// One stat row of the troop popup: the stat's icon and name, its value now and at the next level.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

// An entry of the popup's authored icon list.
struct StatIconPair {
  std::string statName;
  std::shared_ptr<const engine::Sprite> icon;
};

class StatDisplayItem : public engine::Component {
 public:
  // Authored in the row template.
  engine::Ref<engine::ui::Image> statIcon;
  engine::Ref<engine::ui::Text> statNameText;
  engine::Ref<engine::ui::Text> currentValueText;
  engine::Ref<engine::ui::Text> nextValueText;

  // The icon is shown only when there is one.
  void Setup(std::shared_ptr<const engine::Sprite> icon, const std::string& statName,
             const std::string& currentValue, const std::string& nextValue);
  // A short punch of the current value.
  void ShowStatUpdateEffect();
};
