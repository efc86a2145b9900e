#pragma once
// The battle scene's interface root: loads the level of the chosen world, holds the battle's
// shop coins and their counter, owns the battle's popups, hides part of the display while the
// shop is open, and ends the level (the first of win and loss decides).
#include <functional>
#include <string>
#include <vector>

#include "core/types/game_types.h"
#include "core/ui/ui_controller.h"
#include "engine/event/event.h"
#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"

class BossIncomingUiPanel;
class FusionUIManager;
class GameOverUIPanelPopup;
class LevelController;
class MissingItemWarningPopup;

class GameplayUiController : public UiController {
 public:
  static constexpr float kLevelEndDelay = 2.0f;

  // The scene's registered interface root when it is this kind, else the first one found.
  static GameplayUiController* Current();
  // Worlds beyond the template count repeat the templates in order.
  static int TemplateIndexFor(int worldInd, int templateCount);

  engine::Event<int> OnShopCoinAdded;
  int ShopCoin() const { return shopCoin_; }
  engine::Ref<engine::Camera> MainCam;

  // Scene references.
  engine::Ref<engine::Transform> levelHolderT;
  std::vector<engine::Prefab> levelTemplates;
  engine::Ref<engine::Transform> coinIconT;
  engine::Ref<engine::ui::Text> coinTxt;
  engine::Ref<engine::ui::Slider> xpSlider;  // the battle's experience bar
  std::vector<engine::Ref<engine::Transform>> objectsToBeHiddenOnShopAppeared;
  engine::Ref<GameOverUIPanelPopup> gameOverUIPanelPopup;
  engine::Ref<MissingItemWarningPopup> missingItemWarningPopup;
  engine::Ref<BossIncomingUiPanel> bossIncomingUiPanel;
  engine::Ref<FusionUIManager> fusionUIManager;

  // What the level-end popup, the fusion overlay and the reports were asked.
  struct EndRecord {
    int shown = 0;
    bool won = false;
    float levelProgress = 0;
    int failureReports = 0;
  } levelEnd;
  int fusionPanelsShown = 0;
  // How the level ended, set at once by the first of win and loss.
  enum class LevelResult { Playing, Won, Lost };
  LevelResult levelResult = LevelResult::Playing;
  // Battles won or lost in this run, over every battle scene.
  static inline int battlesEnded = 0;

  LevelController* levelController() const { return levelController_.get(); }

  void AddShopCoin(int amount);
  void UpdateShopCoinUi(bool animate, int amountAnimationStartFrom, int useExtraAsAvailableCurrency,
                        float animationDelay);
  void LevelComplete();
  void LevelFailed();
  void ShowIncomingBoss();
  void ShowFusionPanel(UNIT_TYPE unitType, engine::Vector3 targetScreenPos);
  void ShowMissingItemWarningPopup(const std::string& missingItemStr,
                                   std::function<void()> onClickYes);
  void ShowShopRelatedUi(bool show);

  void RegisterWithUiManager() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadLevel();
  int shopCoin_ = 0;
  engine::Ref<LevelController> levelController_;
  engine::SubscriptionId fenceSub_ = 0, appearedSub_ = 0, closedSub_ = 0;
};
