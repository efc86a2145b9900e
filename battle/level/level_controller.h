#pragma once
// The root of a level: names its parts (hub, fence, outposts, tracks), starts it with its
// first cart while the game is paused, and owns the level's own interface: the cart-direction
// popup, the remove and swap choices of shop cards and the debug time-scale button.
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "toolkit/tools/singleton_mono.h"

class Cart;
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
}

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
  engine::Ref<engine::Camera> canvasCamera;
  engine::Ref<engine::Transform> outpostHolderT;
  engine::Ref<engine::Transform> trackHolderT;
  engine::Ref<engine::GameObject> timeScaleBtnObj;
  engine::Ref<engine::Transform> cartDirectionUiHolderT;
  engine::Ref<engine::Transform> cartDirectionTitleT;
  engine::Ref<engine::Transform> cartDirectionToggle_clockwise;
  engine::Ref<engine::Transform> cartDirectionToggle_antiClockwise;
  engine::Ref<engine::Transform> cartDirectionOkBtnT;
  engine::Ref<engine::Transform> swapCancelBtnT;
  std::vector<engine::Ref<engine::Transform>> objectsToBeHiddenOnShopAppeared;

  // View state the level's interface shows.
  std::string timeScaleTxt = "1x";
  bool clockwiseToggleOn = true;
  bool antiClockwiseToggleOn = false;
  bool blockerShown = false;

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

  void OnClickedTimeScale();
  void SetAllCartAndOutpstClickableStatus(bool clickable);
  void ShowShopRelatedUi(bool show);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnShopAppeared();
  void OnShopClosed();
  static inline float halfScreenWidth_ = 0;
  engine::Ref<Cart> cart_;
  engine::Ref<InGameShopCard> actionPendingCard_;
  engine::Ref<Outpost> actionPendingForOutpost_;
  int targetTimeScaleInd_ = 0;
  bool directionPopupShown_ = false;
  engine::SubscriptionId appearedSub_ = 0, closedSub_ = 0;
};
