#pragma once
// A full-screen overlay that dims everything behind it, evenly or around a hole over one
// screen point, and lifts chosen interface objects above the dimming so that only they stay
// bright and touchable; with a pointing arrow and a tap-to-continue description. Its fades run
// on real time, so it works while the game is paused.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/tween/sequence_handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/singleton_mono.h"

namespace engine::ui {
class Button;
}

class ScreenPointIndicator : public Tools::SingletonMono<ScreenPointIndicator> {
 public:
  // ---- authored ----
  engine::Ref<engine::ui::Image> blockerImg;          // the plain dimming
  engine::Ref<engine::ui::Image> blockerWithHoleImg;  // dimming with a hole at its centre
  engine::Ref<engine::ui::RectTransform> pointIndicatorArrowRt;  // placed through its parent
  engine::Ref<engine::ui::RectTransform> floatingObjHolderRt;    // lifted objects go here
  engine::Ref<engine::ui::Text> descriptionTxt;

  // Shows a blocker (fading to `fadeAlpha` in 0.2 s; 0 gives an invisible one that still
  // blocks) and lifts `objectsToFloat` into the holder, keeping their world positions. The list
  // replaces the remembered one.
  void EnableBlockerScreen(bool withHole, engine::Vector2 screenPos,
                           const std::vector<engine::Transform*>& objectsToFloat = {},
                           float fadeAlpha = 0.8f);
  // Fades the active blocker out and puts the remembered objects back under their old parents
  // at their old sibling indexes. Objects or parents destroyed meanwhile are skipped.
  void DisableBlocker();

  // The point of the holder's plane under a screen point, in world space (x and y).
  engine::Vector2 ScreenToWorldPosition(engine::Vector2 screenPos);

  void OnClickBlockScreen();

  void ShowAnimatedArrow(engine::Vector3 worldPos, bool fromUp);
  void HideAnimatedArrow(bool animate);
  // Makes the active blocker's button a tap-to-continue, with the description shown when
  // `descriptionStr` is not empty.
  void ActivateBlockScreenButton(const std::string& descriptionStr,
                                 std::function<void()> onClickBlocker = nullptr);
  void DisableBlockScreenButton();

  // The blocker in use: the plain one when it is up (shown and not yet disabled), else the
  // one with the hole when that is up. With neither up: the plain one when its object is
  // active (still fading out), else the one with the hole. So a blocker shown while the other
  // fades out is the one the next `DisableBlocker` closes.
  engine::ui::Image* ActiveBlocker() const;
  int liftedCount() const { return static_cast<int>(_objectsToFloatOnBlockerScreen.size()); }

  void Start() override;

 private:
  struct Lifted {
    engine::Ref<engine::Transform> object;
    engine::Ref<engine::Transform> oldParent;
    bool hadParent = false;
    int siblingIndex = 0;
  };

  void EnsureSetUp();
  engine::ui::Button* ActiveBlockerButton() const;

  engine::Ref<engine::ui::RectTransform> _ownRt;
  engine::Ref<engine::Camera> _renderCam;
  bool setUp_ = false;
  // Shown by `EnableBlockerScreen` and not yet taken down by `DisableBlocker`.
  bool plainUp_ = false;
  bool holeUp_ = false;
  std::vector<Lifted> _objectsToFloatOnBlockerScreen;
  engine::SequenceHandle _arrowSeq;
  std::function<void()> _onClickBlockScreen;
};
