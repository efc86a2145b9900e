#pragma once
// Base of full-screen views that appear with a fade and a holder animation (a scale or a slide)
// and leave the same way. Every tween runs on real time, so a view shown while the game is
// paused animates normally.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Tools {

class UIView : public engine::Component {
 public:
  enum class HolderAnimationType { Scale = 0, SlideLeft = 1, SlideRight = 2, SliderTop = 3 };
  struct HolderAnimationDetail {
    UIView::HolderAnimationType HolderAnimationType = UIView::HolderAnimationType::Scale;
    engine::Ease Ease = engine::Ease::OutQuad;
    float Duration = 0.3f;
  };

  HolderAnimationDetail inAnimation;
  HolderAnimationDetail outAnimation;

  virtual void Show();
  virtual void Hide(bool animate);

  void SetMainPanel(engine::GameObject* panel) { mainPanelObj = panel; }
  void SetHolder(engine::ui::RectTransform* holder) { holderRt = holder; }
  engine::GameObject* MainPanel() const { return mainPanelObj.get(); }
  engine::ui::RectTransform* Holder() const { return holderRt.get(); }

 protected:
  engine::Ref<engine::GameObject> mainPanelObj;
  engine::Ref<engine::ui::RectTransform> holderRt;

 private:
  static constexpr float _slideAmount = 300;

  // The panel's canvas group (added when missing) and the holder, its running tweens finished.
  engine::ui::CanvasGroup* PrepareParts();

  // Where the holder rests between animations, taken before its first animation.
  bool restKnown_ = false;
  engine::Vector2 restPosition_{};
};

}  // namespace Tools
