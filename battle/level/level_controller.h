#pragma once
// The root of a level: names its parts (hub, fence, outposts, tracks), starts it with its
// first cart while the game is paused, and owns the level's own interface: the cart-direction
// popup, the remove and swap choices of shop cards and the debug time-scale button.
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "toolkit/tools/singleton_mono.h"

class Cart;
class Enemy;
class CartController;
class EssenceHub;
class Fence;
class InGameShop;
class InGameShopCard;
class InGameShopCardTypeData;
class ItemRemoveConfirmation;
class Outpost;
class Track;
namespace engine {
class Camera;
namespace ui {
class Canvas;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

class LevelController : public Tools::SingletonMono<LevelController> {
 public:
  static constexpr float kTimeScales[4] = {1, 2, 3, 4};
  static float HalfScreenWidth() { return halfScreenWidth_; }

  // Template references.
  engine::Ref<::EssenceHub> essenceHub;
  engine::Ref<::Fence> fence;
  engine::Ref<ItemRemoveConfirmation> itemRemoveConfirmation;
  engine::Ref<CartController> cartController;
  engine::Ref<InGameShop> inGameShop;
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::Transform> outpostHolderT;
  engine::Ref<engine::Transform> trackHolderT;
  engine::Ref<engine::ui::Text> timeScaleTxt;  // its parent object is the debug button
  engine::Ref<engine::Transform> cartDirectionUiHolderT;
  // The popup's parts under the holder, slid sideways to stay on screen near the edges.
  engine::Ref<engine::Transform> cartDirectionContentT;
  engine::Ref<engine::Transform> cartDirectionTitleT;
  engine::Ref<engine::ui::Toggle> cartDirectionToggle_clockwise;
  engine::Ref<engine::ui::Toggle> cartDirectionToggle_antiClockwise;
  engine::Ref<engine::Transform> cartDirectionOkBtnT;
  engine::Ref<engine::Transform> swapCancelBtnT;
  std::vector<engine::Ref<engine::Transform>> objectsToBeHiddenOnShopAppeared;
  engine::Ref<engine::ui::Slider> bossEnemyHealthBar;
  engine::Ref<engine::ui::Text> bossEnemyLifeTxt;

  ::EssenceHub* EssenceHub() const { return essenceHub.get(); }
  ::Fence* Fence() const { return fence.get(); }
  std::vector<Outpost*> GetAllOutposts() const;
  std::vector<Track*> GetAllTracks() const;
  InGameShopCard* GetShopCard(const InGameShopCardTypeData* cardData) const;
  bool IsActionPending() const { return static_cast<bool>(actionPendingCard_); }
  void HealBase(float percent);

  void ShowCartDirectionPopup(Cart* cart, bool currentDirectionClockwise);
  void OnSetDirection(bool clockwise);
  void OnClickCloseForCartDirection();
  void SetCartDirectionPanelVisibleStatus(bool activate, bool animate);
  bool cartDirectionPopupShown() const { return directionPopupShown_; }

  void ShowOutpostRemoveConfimationUi(InGameShopCard* shopCard, Outpost* outpost);
  void OnConfirmationDone_RemoveOutpost(bool removePost);
  void ShowOutpostSwapSelectionUi(InGameShopCard* shopCard, Outpost* swappingOutpost);
  void OnConfirmationDone_SwapOutpost(bool swapConfirmed, Outpost* swappingOutpost);
  void OnClickCancelSwap() { OnConfirmationDone_SwapOutpost(false, nullptr); }
  // Where the removal panel goes along x: kept 200 units inside the screen edge.
  static float ClampConfirmationX(float x, float halfWidthInPanelUnits);
  // The same with any margin; an empty range gives the middle (0).
  static float ClampInside(float x, float halfWidth, float margin);
  // The point of `parent`'s rectangle under a world point seen by the battle camera (the
  // world point itself when there is no battle camera).
  engine::Vector2 LocalPointOf(engine::Vector3 worldPoint, engine::Transform* parent) const;

  // Shows the boss's health until it dies (boss_health_bar.cpp).
  void ShowEnemyBossHealthBar(Enemy* boss);

  void OnClickedTimeScale();
  void SetAllCartAndOutpstClickableStatus(bool clickable);
  void ShowShopRelatedUi(bool show);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnShopAppeared();
  void OnShopClosed();
  void OnBossEnemyGetDamage(Enemy* enemy, float dmg);
  void EnableBlocker(bool withHole, engine::Vector3 worldPoint, engine::Transform* lifted,
                     float alpha);
  void DisableBlocker();
  // Half the view's width in world units, from the interface camera as it is now.
  void TakeHalfScreenWidth();
  static inline float halfScreenWidth_ = 0;
  engine::Ref<Cart> cart_;
  engine::Ref<InGameShopCard> actionPendingCard_;
  engine::Ref<Outpost> actionPendingForOutpost_;
  int targetTimeScaleInd_ = 0;
  bool directionPopupShown_ = false;
  engine::SubscriptionId appearedSub_ = 0, closedSub_ = 0;
  engine::Ref<Enemy> boss_;
  engine::SubscriptionId bossSub_ = 0;
};
