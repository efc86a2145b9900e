#pragma once
// The skill page: the tree column and the upgrade panel of the selected node (icon, title,
// current and next value, token cost, and Upgrade for the next node only). A purchase spends
// the tokens and saves the skill-tree record; the column then applies it to the
// ammunition-station record the battle reads. The page lights the SKILL tab's dot while the
// tokens reach the next node's cost.
#include <string>

#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "menu/shell/middle_views.h"
#include "menu/skill/tiled_image.h"

class SkillCard;
class SkillTreeScrollController;

class SkillView : public MiddleViews {
 public:
  // Raised when a purchase is accepted, before the tokens are spent.
  static inline engine::Event<> OnSkillUpgraded;

  // Set by the page builder: the pictures of the three attributes and the panel's parts.
  std::string ammoProductivitySprite;
  std::string ammoCapacitySprite;
  std::string ammoHealthSprite;
  engine::Ref<SkillTreeScrollController> wallSkillTree;
  engine::Ref<TiledImage> decorationPanel;
  engine::Ref<engine::ui::Image> skillIcon;
  engine::Ref<engine::ui::Text> skillDescriptionText;
  engine::Ref<engine::ui::Text> currentAttributeText;
  engine::Ref<engine::ui::Text> nextAttributeText;
  engine::Ref<engine::ui::Text> skillUpgradeCostText;
  engine::Ref<engine::ui::RectTransform> costRow;  // the cost and its token, gone when all bought
  engine::Ref<engine::ui::Button> upgradeButton;
  engine::Ref<engine::ui::RectTransform> notificationIcon;

  void StartView() override;

  // Fills the panel. `currentAttribute` is the current value's text without its suffix;
  // `nextAttribute` the next value as stored (a production fraction is shown x 100).
  void SetSkillUpgradePanel(SKILL_TREE_ATTRIBUTE_TYPE skillType, SKILL_TREE_TYPE skillTreeType,
                            const std::string& skillDescription,
                            const std::string& currentAttribute, float nextAttribute,
                            int skillUpgradeCost, bool canShowUpgradeButton, SkillCard* parentRef);
  // Every node bought: no Upgrade and no badge, for good.
  void ShowAllBought();
  void UpgradeButtonPressed();
  void OnScrollEnded();
  std::string GetSkillAttributeSprite(SKILL_TREE_ATTRIBUTE_TYPE skill) const;

  // The shown number of a stored value: production fractions x 100, the rest as they are,
  // in the number's shortest text ("5", "12.5").
  static std::string DisplayNumber(SKILL_TREE_ATTRIBUTE_TYPE skill, float value);
  static std::string Suffix(SKILL_TREE_ATTRIBUTE_TYPE skill);

  // For autoplay and tests: whether a tap on Upgrade now would buy the next node, and where on
  // the screen that button is.
  bool CanBuyNextNode() const;
  engine::Vector2 UpgradeButtonScreenPoint() const;

  SkillCard* ParentRef() const { return parentRef.get(); }
  int UpgradeCost() const { return upgradeCost; }

 private:
  void CheckBadge();
  static void ColorCost(engine::ui::Text* text, int cost);

  engine::Ref<SkillCard> parentRef;
  int upgradeCost = 0;
  SKILL_TREE_ATTRIBUTE_TYPE skillAttributeType =
      SKILL_TREE_ATTRIBUTE_TYPE::PROD_RATE_INCREASE_PERCENTAGE;
  SKILL_TREE_TYPE skillTreeType = SKILL_TREE_TYPE::AMMO_STATION;
  bool allBought_ = false;
};
