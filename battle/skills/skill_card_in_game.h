#pragma once
// One card of the skill choice: the skill's picture, title and modifier lines, and one mark per
// possible use with the uses so far filled. It grows in on real time after its delay, and a tap
// pulses it, lights its highlight, fills the mark of the use being made and reports its index.
#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

class SkillCardInGame : public engine::Component {
 public:
  // Raised by a tapped card with its position among its parent's children.
  static inline engine::Event<int> OnCardSelect;

  // Parts, set by the builder.
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Image> highlightImg;
  // Its click runs OnClickCard (wired by the builder).
  engine::Ref<engine::ui::Button> cardBtn;
  engine::Ref<engine::ui::Text> titleTxt;
  engine::Ref<engine::ui::Text> descriptionTxt;
  // One child per possible use; each mark's first child is its fill.
  engine::Ref<engine::Transform> selectionCountItemsHolderT;
  // Grow in, in order, when the card is shown; the card's own rectangle is among them.
  std::vector<engine::Ref<engine::ui::RectTransform>> contentHolders;

  // Fills the card and shows it `delayToShow` seconds of real time later.
  void SetAndShow(const std::string& iconSprite, const std::string& title, const std::string& desc,
                  int selectedCount, int totalSelectableCount, float delayToShow);
  void SetInteractableStatus(bool interactable);
  // Animated: scales to 0 in 0.4 s of real time, then inactive. A show still waiting is dropped.
  void Hide(bool animate);
  void OnClickCard();

  // A show or its grow-in is still waiting to start.
  bool IsShowPending() const { return pendingShow_.IsActive() || pendingGrow_.IsActive(); }
  int selectedCnt() const { return _selectedCnt; }

 private:
  void ShowNow();
  void GrowContent();
  void CancelPendingShow();
  int _selectedCnt = 0;
  engine::TweenHandle pendingShow_;
  engine::TweenHandle pendingGrow_;
};
